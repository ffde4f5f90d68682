// Our runtime units name the player's display classes in our own package root;
// the copy of a unit or movie the player runs names them as the player does,
// every other byte unchanged.
import { inflateSync } from 'node:zlib';
import { playerPackageRoot } from './player.mjs';
import { rewriteStrings } from './abc-strings.mjs';

const kOurRoot = 'sparvel.';
const kDoABC = 82;
const kDoABCWithoutName = 72;

export function unitWithPlayerNames(unit) {
  const root = `${playerPackageRoot()}.`;
  return rewriteStrings(unit, (strings) => {
    for (let i = 1; i < strings.length; i++) {
      if (strings[i].startsWith(kOurRoot)) strings[i] = root + strings[i].slice(kOurRoot.length);
    }
  });
}

function longTag(code, body) {
  const head = Buffer.alloc(6);
  head.writeUInt16LE((code << 6) | 0x3f, 0);
  head.writeUInt32LE(body.length, 2);
  return Buffer.concat([head, body]);
}

// A movie, compressed or not, as an uncompressed movie whose every bytecode unit
// names the player's classes. A movie without a unit is refused: it could never
// start our runtime.
export function movieWithPlayerNames(movie) {
  const signature = movie.toString('latin1', 0, 3);
  if (signature !== 'CWS' && signature !== 'FWS') throw new Error(`not a movie: ${signature}`);
  const body = signature === 'CWS' ? inflateSync(movie.subarray(8)) : movie.subarray(8);
  let at = Math.ceil((5 + 4 * (body[0] >> 3)) / 8) + 4;
  const parts = [body.subarray(0, at)];
  let units = 0;
  while (at + 2 <= body.length) {
    const start = at;
    const head = body.readUInt16LE(at);
    at += 2;
    const code = head >> 6;
    let length = head & 0x3f;
    if (length === 0x3f) {
      length = body.readUInt32LE(at);
      at += 4;
    }
    const tag = body.subarray(at, at + length);
    at += length;
    if (code === kDoABC) {
      const nameEnd = tag.indexOf(0, 4);
      parts.push(longTag(code, Buffer.concat([tag.subarray(0, nameEnd + 1), unitWithPlayerNames(tag.subarray(nameEnd + 1))])));
      units += 1;
    } else if (code === kDoABCWithoutName) {
      parts.push(longTag(code, unitWithPlayerNames(tag)));
      units += 1;
    } else {
      parts.push(body.subarray(start, at));
    }
    if (code === 0) break;
  }
  if (units === 0) throw new Error('the movie carries no runtime unit');
  const mappedBody = Buffer.concat(parts);
  const header = Buffer.alloc(8);
  header.write('FWS', 0, 'latin1');
  header[3] = movie[3];
  header.writeUInt32LE(mappedBody.length + 8, 4);
  return Buffer.concat([header, mappedBody]);
}
