// Reads the headless host's screenshots: 640 x 480 PNG files in the 16
// palette colours (4 bits a pixel), as one hex digit per pixel, row by row.
import fs from 'node:fs';
import zlib from 'node:zlib';

function paeth(left, up, corner) {
  const p = left + up - corner;
  const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : corner;
}

// The rows of filtered scan lines, unfiltered; `step` bytes lie between a
// byte and the one the filters take as its left neighbour.
function unfilterBytes(raw, height, stride, step) {
  const rows = [];
  let previous = new Uint8Array(stride);
  for (let y = 0, at = 0; y < height; y++, at += stride + 1) {
    const kind = raw[at];
    const line = Uint8Array.from(raw.subarray(at + 1, at + 1 + stride));
    for (let i = 0; i < stride; i++) {
      const left = i >= step ? line[i - step] : 0, up = previous[i];
      const corner = i >= step ? previous[i - step] : 0;
      const add = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][kind];
      line[i] = (line[i] + add) & 255;
    }
    rows.push(line);
    previous = line;
  }
  return rows;
}

// A PNG's header (size, bit depth, colour type) and its image data chunks.
function pngChunks(data) {
  let at = 8, header = null;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at), kind = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4),
      depth: body[8], colourType: body[9]};
    if (kind === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  return {header, idat};
}

export function readPaletteDigits(path) {
  const data = fs.readFileSync(path);
  const {header, idat} = pngChunks(data);
  if (!header || header.colourType !== 3 || header.depth !== 4) {
    throw new Error(`${path}: not a 4-bit palette PNG`);
  }
  const stride = header.width / 2;
  const rows = unfilterBytes(zlib.inflateSync(Buffer.concat(idat)), header.height, stride, 1);
  const digits = [];
  for (const row of rows) {
    for (const byte of row) digits.push((byte >> 4).toString(16), (byte & 15).toString(16));
  }
  return digits.join('');
}

// How two pictures of digits differ: the count and the first pixel.
export function pictureDifference(expected, actual) {
  let count = 0, first = null;
  for (let i = 0; i < Math.max(expected.length, actual.length); i++) {
    if (expected[i] === actual[i]) continue;
    if (first === null) first = {x: i % 640, y: Math.floor(i / 640), expected: expected[i], actual: actual[i]};
    count++;
  }
  return {count, first};
}

// Reads an 8-bit RGB or RGBA PNG (a browser's screenshot): its size and a
// function giving the colour of a pixel as 0xRRGGBB.
export function readRgbPng(data) {
  const {header, idat} = pngChunks(data);
  if (!header || header.depth !== 8 || ![2, 6].includes(header.colourType)) {
    throw new Error('not an 8-bit RGB or RGBA PNG');
  }
  const channels = header.colourType === 6 ? 4 : 3;
  const rows = unfilterBytes(zlib.inflateSync(Buffer.concat(idat)), header.height,
    header.width * channels, channels);
  return {width: header.width, height: header.height,
    colour: (x, y) => (rows[y][x * channels] << 16) | (rows[y][x * channels + 1] << 8) |
      rows[y][x * channels + 2]};
}
