// Reads the PNG files the browser test compares: the browser's screenshots and our sprites (8-bit RGB or RGBA, not
// interlaced, which is all either of them writes), and compares a screen rectangle with the sprite drawn there.
import { inflateSync } from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// { width, height, rgba } with 4 bytes a pixel, rows from the top; throws on a file of another kind.
export function decodePng(bytes) {
  if (!bytes.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0)
        throw new Error(`PNG of depth ${depth}, colour type ${colour}, interlace ${interlace}: only 8-bit RGB(A)`);
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? out[i - channels] : 0;
      const up = above[i];
      const upLeft = i >= channels ? above[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = a <= b && a <= c ? left : b <= c ? up : upLeft;
      } else if (filter !== 0) throw new Error('PNG row filter ' + filter);
      out[i] = (row[i] + predicted) & 0xff;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; p++) {
    for (let c = 0; c < 3; c++) rgba[p * 4 + c] = pixels[p * channels + c];
    rgba[p * 4 + 3] = channels === 4 ? pixels[p * channels + 3] : 255;
  }
  return { width, height, rgba };
}

// The mean colour and the lowest alpha of a block of an image given in fractions of its size.
function blockOf(image, fx0, fy0, fx1, fy1) {
  const x0 = Math.floor(fx0 * image.width), x1 = Math.max(x0 + 1, Math.floor(fx1 * image.width));
  const y0 = Math.floor(fy0 * image.height), y1 = Math.max(y0 + 1, Math.floor(fy1 * image.height));
  const sum = [0, 0, 0];
  let alpha = 255, n = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * image.width + x) * 4;
      for (let c = 0; c < 3; c++) sum[c] += image.rgba[i + c];
      alpha = Math.min(alpha, image.rgba[i + 3]);
      n++;
    }
  }
  return { colour: sum.map((s) => s / n), alpha };
}

// How far the screen's rectangle { x, y, width, height } is from the sprite drawn over it: the mean difference per
// colour channel (0 to 255) over a grid of cells, counting only the cells the sprite covers fully (its transparent
// edges show whatever lies behind). Cells are about 12 pixels across, so a pixel's offset changes little.
export function spriteDifference(screen, rect, sprite) {
  const columns = Math.max(2, Math.round(rect.width / 12)), rows = Math.max(2, Math.round(rect.height / 12));
  let total = 0, cells = 0;
  for (let row = 0; row < rows; row++) {
    for (let column = 0; column < columns; column++) {
      const [u0, v0, u1, v1] = [column / columns, row / rows, (column + 1) / columns, (row + 1) / rows];
      const drawn = blockOf(sprite, u0, v0, u1, v1);
      if (drawn.alpha < 250) continue;
      const sx = (u) => (rect.x + u * rect.width) / screen.width;
      const sy = (v) => (rect.y + v * rect.height) / screen.height;
      const seen = blockOf(screen, sx(u0), sy(v0), sx(u1), sy(v1));
      total += drawn.colour.reduce((sum, c, i) => sum + Math.abs(c - seen.colour[i]), 0) / 3;
      cells++;
    }
  }
  if (cells === 0) throw new Error('the sprite covers no cell of the rectangle fully');
  return total / cells;
}
