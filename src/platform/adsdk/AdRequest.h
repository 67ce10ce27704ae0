#pragma once

namespace mallard {

// What a load asks the network for. The game asks with no targeting and no extras, so a request is empty;
// the builder keeps the usual shape: AdRequest::Builder().build().
class AdRequest {
public:
    class Builder {
    public:
        AdRequest build() const { return AdRequest(); }
    };

private:
    AdRequest() = default;
};

} // namespace mallard
