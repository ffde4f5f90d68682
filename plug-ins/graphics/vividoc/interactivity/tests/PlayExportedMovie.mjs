// Plays a movie the export wrote and turns its page with the right arrow. The
// units name the player's classes in our own package root; the copy the player
// runs names them as the player does, every other byte of the movie unchanged.
//
//   node PlayExportedMovie.mjs <uncompressed movie> <width> <height>
import { readFileSync } from 'node:fs';
import { openMovie, playerPackageRoot, kStartTimeout } from '../../../../../tools/as3/player.mjs';
import { rewriteStrings } from '../../../../../tools/as3/abc-strings.mjs';

const [moviePath, width, height] = process.argv.slice(2);
const kDoABC = 82;

function playerNames(unit) {
  const root = `${playerPackageRoot()}.`;
  return rewriteStrings(unit, (strings) => {
    strings.forEach((text, i) => {
      if (i > 0 && text.startsWith('sparvel.')) strings[i] = root + text.slice('sparvel.'.length);
    });
  });
}

function forThePlayer(movie) {
  if (movie.toString('latin1', 0, 3) !== 'FWS') throw new Error('not an uncompressed movie');
  let at = 8 + Math.ceil((5 + 4 * (movie[8] >> 3)) / 8) + 4;
  const parts = [movie.subarray(0, at)];
  while (at < movie.length) {
    const head = movie.readUInt16LE(at);
    let start = at + 2;
    let length = head & 0x3f;
    if (length === 0x3f) {
      length = movie.readUInt32LE(start);
      start += 4;
    }
    const end = start + length;
    if (head >> 6 !== kDoABC) {
      parts.push(movie.subarray(at, end));
    } else {
      const body = movie.subarray(start, end);
      const nameEnd = body.indexOf(0, 4);
      const mapped = Buffer.concat([body.subarray(0, nameEnd + 1), playerNames(body.subarray(nameEnd + 1))]);
      const header = Buffer.alloc(6);
      header.writeUInt16LE((kDoABC << 6) | 0x3f, 0);
      header.writeUInt32LE(mapped.length, 2);
      parts.push(header, mapped);
    }
    at = end;
  }
  const out = Buffer.concat(parts);
  out.writeUInt32LE(out.length, 4);
  return out;
}

const session = await openMovie(forThePlayer(readFileSync(moviePath)), Number(width), Number(height));
try {
  await session.waitForTrace(/^runtime ready/, kStartTimeout);
  await session.tab.mouse.click(Number(width) - 20, Number(height) - 20);
  await session.tab.keyboard.press('ArrowRight');
  await session.waitForTrace(/^frame 2$/);
  if (session.errors.length) throw new Error(`player errors: ${session.errors.join(' | ')}`);
  console.log('turned to frame 2');
} finally {
  await session.close();
}
