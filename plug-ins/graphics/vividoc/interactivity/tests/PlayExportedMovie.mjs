// Plays a movie the export wrote and turns its page with the right arrow.
//
//   node PlayExportedMovie.mjs <uncompressed movie> <width> <height>
import { readFileSync } from 'node:fs';
import { openMovie, kStartTimeout } from '../../../../../tools/as3/player.mjs';
import { movieWithPlayerNames } from '../../../../../tools/as3/player-names.mjs';

const [moviePath, width, height] = process.argv.slice(2);
const session = await openMovie(movieWithPlayerNames(readFileSync(moviePath)), Number(width), Number(height));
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
