// Plays an exported movie in the player and walks the pointer through steps,
// each waiting for what it expects before the next:
//
//   node PlayPointerSteps.mjs <movie.swf> <width> <height> <step>... [--then <movie.swf> <width> <height> <step>...]...
//
// Each movie plays in a context of its own, one after another, and ends with a
// line "ok" or "FAIL <reason>" in their order; the run fails when any failed.
// One process plays several movies, as starting node and chromium costs more
// than a movie's steps.
//
// a step is "see:<x>:<y>:<RRGGBB>" (the pixel at x, y shows the colour),
// "ink:<x>:<y>:<w>:<h>:<RRGGBB>" (some pixel of the w x h region at x, y shows
// the colour, give or take 48 a channel: text's smoothed edges blend into what
// lies under it, the cores of its strokes hardly),
// "move:<x>:<y>", "down" or "up" (the pointer's button where it is), "key:<name>"
// (a key pressed and let go) or "blinds:<y>:<strips>:<RRGGBB>:<RRGGBB>" (row y
// shows, once, vertical blinds from the first colour to the second under way).
import { readFileSync } from 'node:fs';
import { openMovie, kStartTimeout } from '../../../../../../tools/as3/player.mjs';
import { movieWithPlayerNames } from '../../../../../../tools/as3/player-names.mjs';

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const hex = (colour) => colour.toString(16).padStart(6, '0');

async function waitForColour(session, x, y, colour, what, timeout) {
  const end = Date.now() + timeout;
  let seen = -1;
  while (Date.now() < end) {
    if (session.errors.length) throw new Error(`player errors: ${session.errors.join(' | ')}`);
    seen = (await session.pixels()).pixel(x, y);
    if (seen === colour) return;
    await pause(200);
  }
  throw new Error(`${what}: ${x},${y} shows ${hex(seen)}, not ${hex(colour)}`);
}

const near = (a, b) =>
  [16, 8, 0].every((shift) => Math.abs(((a >> shift) & 0xff) - ((b >> shift) & 0xff)) <= 48);

async function waitForInk(session, [x, y, w, h], colour, what, timeout) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (session.errors.length) throw new Error(`player errors: ${session.errors.join(' | ')}`);
    const shot = await session.pixels();
    for (let row = y; row < y + h; row++)
      for (let column = x; column < x + w; column++) if (near(shot.pixel(column, row), colour)) return;
    await pause(200);
  }
  throw new Error(`${what}: no pixel of the region shows ${hex(colour)}`);
}

// How far the blinds from colour a to b have come on row y of the picture: in
// every one of the strips across the stage the first k columns show b and the
// rest a, the same k in all; -1 when the row is no such picture or either
// colour shows whole.
function blindsShown(shot, width, y, strips, a, b) {
  const thickness = Math.trunc(width / strips);
  let shown = -1;
  for (let strip = 0; strip < strips; strip++) {
    const start = strip * thickness;
    let k = 0;
    while (k < thickness && shot.pixel(start + k, y) === b) k++;
    for (let x = k; x < thickness; x++) {
      if (shot.pixel(start + x, y) !== a) return -1;
    }
    if (strip > 0 && k !== shown) return -1;
    shown = k;
  }
  return shown > 0 && shown < thickness ? shown : -1;
}

async function waitForBlinds(session, width, y, strips, a, b, what, timeout) {
  const end = Date.now() + timeout;
  let row = '';
  while (Date.now() < end) {
    if (session.errors.length) throw new Error(`player errors: ${session.errors.join(' | ')}`);
    const shot = await session.pixels();
    if (blindsShown(shot, width, y, strips, a, b) > 0) return;
    row = Array.from({ length: 8 }, (_, i) => hex(shot.pixel(Math.trunc((i * width) / 8) + 2, y))).join(' ');
  }
  throw new Error(`${what}: no blinds seen, row ${y} last showed ${row}`);
}

// The movie played through its steps; null, or the error that ended it.
async function play(moviePath, width, height, steps) {
  const session = await openMovie(movieWithPlayerNames(readFileSync(moviePath)), width, height);
  try {
    let first = true;
    for (const step of steps) {
      const [kind, ...rest] = step.split(':');
      if (kind === 'see') {
        const [x, y, colour] = rest;
        // The first look waits for the player to start as well as for the movie.
        await waitForColour(session, Number(x), Number(y), parseInt(colour, 16), step, first ? kStartTimeout : 20000);
        first = false;
      } else if (kind === 'ink') {
        const colour = parseInt(rest.pop(), 16);
        await waitForInk(session, rest.map(Number), colour, step, first ? kStartTimeout : 20000);
        first = false;
      } else if (kind === 'move') {
        await session.tab.mouse.move(Number(rest[0]), Number(rest[1]), { steps: 4 });
      } else if (kind === 'down') {
        await session.tab.mouse.down();
      } else if (kind === 'up') {
        await session.tab.mouse.up();
      } else if (kind === 'key') {
        await session.tab.keyboard.press(rest[0]);
      } else if (kind === 'blinds') {
        const [y, strips, a, b] = rest;
        await waitForBlinds(session, width, Number(y), Number(strips), parseInt(a, 16), parseInt(b, 16), step, 20000);
      } else {
        throw new Error(`unknown step ${step}`);
      }
    }
    if (session.errors.length) throw new Error(`player errors: ${session.errors.join(' | ')}`);
    return null;
  } catch (error) {
    return error;
  } finally {
    await session.close();
  }
}

const movies = [[]];
for (const argument of process.argv.slice(2)) {
  if (argument === '--then') movies.push([]);
  else movies[movies.length - 1].push(argument);
}
let failed = false;
for (const [moviePath, widthText, heightText, ...steps] of movies) {
  const failure = await play(moviePath, Number(widthText), Number(heightText), steps).catch((error) => error);
  failed ||= failure !== null;
  console.log(failure ? `FAIL ${failure.message}` : 'ok');
}
process.exit(failed ? 1 : 0);
