// node player-regions.mjs MOVIE.swf PAGE.png WIDTH HEIGHT X,Y,W,H...
// Plays the movie in the toolchain's player at WIDTH x HEIGHT and prints, for each region, the
// mean colour of the player's screen and of the PNG there: "R G B R G B", one line a region.
// The first region must be painted: the screen is read once the player shows it other than white.
import { readFileSync } from 'node:fs';
import { openMovie, pngPixels, kStartTimeout } from '../as3/player.mjs';

const [moviePath, pngPath, width, height, ...regions] = process.argv.slice(2);
const mean = (pixels, [x0, y0, w, h]) => {
  const sum = [0, 0, 0];
  for (let y = y0; y < y0 + h; y++)
    for (let x = x0; x < x0 + w; x++) {
      const rgb = pixels.pixel(x, y);
      sum[0] += rgb >> 16;
      sum[1] += (rgb >> 8) & 0xff;
      sum[2] += rgb & 0xff;
    }
  return sum.map((s) => Math.round(s / (w * h)));
};

const session = await openMovie(readFileSync(moviePath), Number(width), Number(height));
try {
  const boxes = regions.map((region) => region.split(',').map(Number));
  const white = (colour) => colour.every((channel) => channel === 255);
  let screen = await session.pixels();
  for (const end = Date.now() + kStartTimeout; white(mean(screen, boxes[0])) && Date.now() < end;) {
    if (session.errors.length) throw new Error(`player error: ${session.errors.join(' | ')}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
    screen = await session.pixels();
  }
  const page = pngPixels(readFileSync(pngPath));
  for (const box of boxes) console.log([...mean(screen, box), ...mean(page, box)].join(' '));
} finally {
  await session.close();
}
