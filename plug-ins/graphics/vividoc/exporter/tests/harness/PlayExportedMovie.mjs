// Plays an exported movie in the player and turns its page: the movie shows
// the first colour at the stage's centre, then the second after the right
// arrow. Given the HTML page written beside the movie, the movie is played
// as that page embeds it.
//
//   node PlayExportedMovie.mjs <movie.swf> <width> <height> <first RRGGBB> <second RRGGBB> [<page.html>]
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { openMovie, kStartTimeout } from '../../../../../../tools/as3/player.mjs';
import { movieWithPlayerNames } from '../../../../../../tools/as3/player-names.mjs';

const [moviePath, widthText, heightText, firstText, secondText, pagePath] = process.argv.slice(2);
const width = Number(widthText), height = Number(heightText);
const first = parseInt(firstText, 16), second = parseInt(secondText, 16);

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const hex = (colour) => colour.toString(16).padStart(6, '0');

async function waitForColour(session, colour, what, timeout) {
  const end = Date.now() + timeout;
  let seen = -1;
  while (Date.now() < end) {
    if (session.errors.length) throw new Error(`player errors: ${session.errors.join(' | ')}`);
    seen = (await session.pixels()).pixel(width >> 1, height >> 1);
    if (seen === colour) return;
    await pause(200);
  }
  throw new Error(`${what}: the centre shows ${hex(seen)}, not ${hex(colour)}`);
}

const embedding = pagePath ? { moviePage: readFileSync(pagePath, 'utf8'), movieName: basename(moviePath) } : {};
const session = await openMovie(movieWithPlayerNames(readFileSync(moviePath)), width, height, embedding);
let failure = null;
try {
  // The first colour waits for the player to start as well as for the movie.
  await waitForColour(session, first, 'page 1', kStartTimeout);
  await session.tab.mouse.click(width >> 1, height >> 1);
  await session.tab.keyboard.press('ArrowRight');
  await waitForColour(session, second, 'page 2 after the right arrow', 20000);
  if (session.errors.length) throw new Error(`player errors: ${session.errors.join(' | ')}`);
} catch (error) {
  failure = error;
} finally {
  await session.close();
}
if (failure) {
  console.log(`FAIL ${failure.message}`);
  process.exit(1);
}
console.log('ok');
