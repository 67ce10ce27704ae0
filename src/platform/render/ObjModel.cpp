/*
 * Turns OBJ text into one indexed mesh in a single pass over its statements. The reader collects
 * positions, uvs and normals in separate lists, and each face looks its corners up in them,
 * creating a vertex the first time a combination appears. Because lookups use the lists as read so
 * far, a face can refer only to data above it. The first bad statement abandons the whole model.
 * Missing normals are filled in last, when all faces are known.
 */
#include "platform/render/ObjModel.h"

#include "platform/core/Log.h"
#include "platform/io/FileReader.h"
#include "platform/render/TextStatements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>

namespace mallard {

namespace {

struct ObjReader {
    // A view, so the name's storage must outlive the reader.
    std::string_view fileName;
    std::vector<glm::vec3> positions{};
    std::vector<glm::vec2> uvs{};
    std::vector<glm::vec3> normals{};
    MeshData mesh{};
    // One vertex per distinct (position, uv, normal) corner; index -1 means absent.
    std::map<std::tuple<int, int, int>, uint32_t> corners{};

    // Logs "file:line: " and the parts. Appended piece by piece: GCC 12 warns falsely on chains of string +.
    bool fail(int line, std::initializer_list<std::string_view> parts) const {
        std::string message = printable(fileName);
        message += ':';
        message += std::to_string(line);
        message += ": ";
        for (std::string_view part : parts)
            message += printable(part);
        Log::error(message);
        return false;
    }

    template <int N> bool readVector(const TextStatement& s, glm::vec<N, float>& out) {
        // Extra words are ignored, so a position with a fourth number still reads as three.
        if (s.words.size() < static_cast<size_t>(N))
            return fail(s.line, {"'", s.keyword, "' needs ", std::to_string(N), " numbers"});
        for (int i = 0; i < N; ++i) {
            const auto v = parseFloat(s.words[static_cast<size_t>(i)]);
            if (!v) return fail(s.line, {"'", s.words[static_cast<size_t>(i)], "' is not a number"});
            out[i] = *v;
        }
        return true;
    }

    static constexpr int kAbsent = -1;
    static constexpr int kInvalid = -2;

    // A 1-based (or negative, counted from the end) OBJ index into a list of count, as 0-based; kAbsent for an
    // empty word, kInvalid for anything else that is not an index into the list.
    static int resolveIndex(std::string_view word, size_t count) {
        // An empty word is legal here because uv and normal may be left out; corner rejects an
        // empty position itself.
        if (word.empty()) return kAbsent;
        int value = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // Requiring the parse to reach the end of the word rejects "3x", and zero is refused
        // because OBJ indices start at 1.
        if (ec != std::errc() || ptr != word.data() + word.size() || value == 0) return kInvalid;
        // With 8 entries, 8 and -1 both give 7, while 9 gives 8 and -9 gives -1, both out of
        // range. The sum is done in long long so it cannot overflow int.
        const long long index = value > 0 ? value - 1LL : static_cast<long long>(count) + value;
        return index < 0 || index >= static_cast<long long>(count) ? kInvalid : static_cast<int>(index);
    }

    // Returns the mesh index of a face corner written as p, p/t, p//n or p/t/n, reusing the vertex
    // if the same combination was seen before.
    std::optional<uint32_t> corner(const std::string_view text, int line) {
        std::string_view word = text;
        std::string_view parts[3];
        // For "7//2" the parts are "7", "" and "2"; for a plain "7" the last two stay empty and
        // resolve to kAbsent.
        for (int i = 0; i < 3 && !word.empty(); ++i) {
            const size_t slash = word.find('/');
            parts[i] = word.substr(0, slash);
            word = slash == std::string_view::npos ? std::string_view{} : word.substr(slash + 1);
        }
        const int p = parts[0].empty() ? kInvalid : resolveIndex(parts[0], positions.size());
        const int t = resolveIndex(parts[1], uvs.size());
        const int n = resolveIndex(parts[2], normals.size());
        if (p < 0 || t == kInvalid || n == kInvalid) {
            fail(line, {"face corner '", text, "' has an index out of range"});
            return std::nullopt;
        }
        // The key holds resolved indices, so "8" and "-1" share a vertex when there are 8
        // positions. Corners that differ only in uv or normal become separate vertices.
        const auto key = std::make_tuple(p, t, n);
        if (auto it = corners.find(key); it != corners.end()) return it->second;
        Vertex v{.position = positions[static_cast<size_t>(p)]};
        if (t >= 0) v.uv = uvs[static_cast<size_t>(t)];
        if (n >= 0) v.normal = normals[static_cast<size_t>(n)];
        const auto index = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back(v);
        corners.emplace(key, index);
        return index;
    }

    bool readFace(const TextStatement& s) {
        if (s.words.size() < 3) return fail(s.line, {"a face needs at least three corners"});
        std::vector<uint32_t> polygon;
        for (std::string_view word : s.words) {
            const auto index = corner(word, s.line);
            if (!index) return false;
            polygon.push_back(*index);
        }
        // Fans the polygon from its first corner, keeping the winding: a quad 0 1 2 3 gives (0, 1,
        // 2) and (0, 2, 3). This covers convex polygons.
        for (size_t i = 1; i + 1 < polygon.size(); ++i)
            mesh.indices.insert(mesh.indices.end(), {polygon[0], polygon[i], polygon[i + 1]});
        return true;
    }

    // A normal of zero length has no direction: normalising it would give NaN. Scaled first so that large
    // components cannot overflow the length.
    bool readNormal(const TextStatement& s, const glm::vec3& v) {
        const float largest = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
        if (!(largest > 0.0f)) return fail(s.line, {"a normal of zero length has no direction"});
        normals.push_back(glm::normalize(v / largest));
        return true;
    }

    bool read(const TextStatement& s) {
        glm::vec3 v3{0.0f};
        glm::vec2 v2{0.0f};
        // The comma expression makes the result true once the value is stored; after a failed
        // read, && skips the push.
        if (s.keyword == "v") return readVector<3>(s, v3) && (positions.push_back(v3), true);
        if (s.keyword == "vn") return readVector<3>(s, v3) && readNormal(s, v3);
        if (s.keyword == "vt") return readVector<2>(s, v2) && (uvs.push_back(v2), true);
        if (s.keyword == "f") return readFace(s);
        return true;
    }
};

// Corners read without a normal get the area-weighted average of the faces that share them.
void fillMissingNormals(MeshData& mesh, const std::vector<bool>& hasNormal) {
    std::vector<glm::vec3> sums(mesh.vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        // Left unnormalised on purpose: its length is twice the triangle's area, which is what
        // weights the average.
        const glm::vec3 n = glm::cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k)
            sums[mesh.indices[i + k]] += n;
    }
    // A vertex whose faces are degenerate or cancel out has a zero sum and keeps the default up
    // normal, since normalising zero would give NaN.
    for (size_t v = 0; v < mesh.vertices.size(); ++v)
        if (!hasNormal[v] && glm::length(sums[v]) > 0.0f) mesh.vertices[v].normal = glm::normalize(sums[v]);
}

} // namespace

std::optional<MeshData> parseObj(std::string_view text, std::string_view fileName) {
    ObjReader reader{.fileName = fileName};
    for (const TextStatement& s : splitStatements(text))
        if (!reader.read(s)) return std::nullopt;
    if (reader.mesh.indices.empty()) {
        Log::error(printable(fileName) + ": the model has no faces");
        return std::nullopt;
    }
    std::vector<bool> hasNormal(reader.mesh.vertices.size(), false);
    // Every vertex has exactly one entry in corners, so this sets each flag; the third key element
    // is kAbsent when the face gave no normal.
    for (const auto& [key, index] : reader.corners)
        hasNormal[index] = std::get<2>(key) >= 0;
    fillMissingNormals(reader.mesh, hasNormal);
    // The explicit move matters: a member of a local is not moved implicitly on return, so the
    // buffers would be copied.
    return std::move(reader.mesh);
}

std::optional<MeshData> loadObj(const std::filesystem::path& path) {
    const auto text = readTextFile(path);
    // The temporary string lives until parseObj returns, long enough for the reader's view of it.
    return text ? parseObj(*text, path.string()) : std::nullopt;
}

} // namespace mallard
