// The runtime's behaviour in the player: each case builds a small movie around
// the runtime unit, runs it and judges what the runtime traced, the errors the
// player reported and the URLs the movie opened.
//
//   node MovieTests.mjs <folder of the built units> <case>...
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { SwfBuilder } from './SwfBuilder.mjs';
import { openMovie, kStartTimeout } from '../../../../../../tools/as3/player.mjs';
import { unitWithPlayerNames as mapped } from '../../../../../../tools/as3/player-names.mjs';
import { makePageTurnCases } from './PageTurnCases.mjs';

const kPackage = process.env.VIVIDOC_CLASS_PACKAGE ?? 'com.brivane.vividoc';
const [unitFolder, ...cases] = process.argv.slice(2);
const testUnitPath = join(unitFolder, 'BVSWFFileTest.abc');
const shippedUnitPath = join(unitFolder, 'BVSWFFile.abc');
const runnerUnitPath = join(unitFolder, 'RuntimeTestRunner.abc');

// Each unit is read and renamed for the player once a process: finding the
// player's names reads its WebAssembly, 28 MB, and a process plays many cases.
const once = (make) => {
  let made;
  return () => (made ??= make());
};
const testUnit = once(() => mapped(readFileSync(testUnitPath)));
const runnerUnit = once(() => mapped(readFileSync(runnerUnitPath)));

function movie(document, frames, place = () => {}, unit = testUnit(), documentClass = 'BVSWFFile') {
  const b = new SwfBuilder(200, 100);
  b.abc(unit);
  b.documentClass(`${kPackage}.${documentClass}`);
  if (document !== null) b.binaryData(Buffer.from(document, 'utf8'), `${kPackage}.BVSWFEmbeddedData`);
  place(b);
  b.frameCount(frames);
  return b.build();
}

const framesOf = (n) => `<Frames>${Array.from({ length: n }, (_, i) => `<Frame c="Page${i + 1}"/>`).join('')}</Frames>`;
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

function check(condition, message) {
  if (!condition) throw new Error(message);
}

async function run(bytes, steps) {
  const session = await openMovie(bytes, 200, 100);
  try {
    await session.waitForTrace(/^runtime ready/, kStartTimeout);
    await steps(session);
    check(session.errors.length === 0, `player errors: ${session.errors.join(' | ')}`);
  } finally {
    await session.close();
  }
}

const frameTraces = (session) => session.traces.filter((t) => /^frame /.test(t));

// A button the size of the left half of the stage at depth 1 of frame 1.
function button(name) {
  return (b) => b.place(1, b.button(b.shape(100, 100, 0x3366cc)), 1, 0, 0, name);
}

const kPage = 0x336699;

// A page of one colour from (25,20) and a hyperlink button over (20,20) to (59,49),
// of the given look.
function hyperlinkMovie(look) {
  return movie(`<App>${framesOf(1)}</App>`, 1, (b) => {
    b.place(1, b.shape(100, 60, kPage), 1, 25, 20, 'page');
    const link = b.button(b.shape(40, 30, 0x000000), true);
    b.bindClass(link, `${kPackage}.${look}`);
    b.place(1, link, 2, 20, 20, 'link');
  });
}

// Runs an in-player runner of the test unit; it passes when its last line counts
// no failure and the player reported no error.
async function expectRunnerPasses(runner) {
  const session = await openMovie(movie(null, 1, () => {}, runnerUnit(), runner), 200, 100);
  try {
    const summary = await session.waitForTrace(/^\d+ passed, \d+ failed$/, kStartTimeout);
    const failures = session.traces.filter((t) => /^(failed|uncaught|no page)/.test(t));
    check(/ 0 failed$/.test(summary) && !/^0 passed/.test(summary), `${summary}: ${failures.join(' | ')}`);
    check(session.errors.length === 0, `player errors: ${session.errors.join(' | ')}`);
    console.log(summary);
  } finally {
    await session.close();
  }
}

const pageTurnCases = makePageTurnCases({ movie, run, check, pause, frameTraces, unit: runnerUnit, kPackage });

const kCases = {
  async ArrowKeysTurnPagesWithoutBook() {
    await run(movie(`<App>${framesOf(2)}</App>`, 2), async (s) => {
      await s.tab.mouse.click(150, 50);
      await s.tab.keyboard.press('ArrowRight');
      await s.waitForTrace(/^frame 2$/);
      await s.tab.keyboard.press('ArrowLeft');
      await s.waitForTrace(/^frame 1$/);
      check(frameTraces(s).join(',') === 'frame 2,frame 1', `turns: ${frameTraces(s)}`);
      await s.tab.keyboard.press('ArrowLeft');
      await pause(300);
      check(frameTraces(s).length === 2, `the left arrow at frame 1 turned: ${frameTraces(s)}`);
    });
  },

  async NoneTransitionTurnsAtOnce() {
    const doc = `<App>${framesOf(3)}<Transitions><none f="-1"/></Transitions></App>`;
    await run(movie(doc, 3), async (s) => {
      await s.tab.mouse.click(150, 50);
      await s.tab.keyboard.press('ArrowDown');
      await s.waitForTrace(/^frame 2$/, 2000);
    });
  },

  async NextRunsOnPointerOver() {
    const doc = `<App>${framesOf(2)}<Actions><Next f="1" t="go" e="o"/></Actions></App>`;
    await run(movie(doc, 2, button('go')), async (s) => {
      await s.tab.mouse.move(150, 50);
      await pause(200);
      check(frameTraces(s).length === 0, 'turned before the pointer came over the button');
      await s.tab.mouse.move(50, 50);
      await s.waitForTrace(/^frame 2$/);
    });
  },

  async ShowHideTogglesAndSetsFields() {
    const doc = `<App>${framesOf(1)}<Actions><Show f="1" t="go" e="u"><Fields>` +
      `<Field v="t" n="box"/><Field v="s" n="missing"/><Field v="h" n="other"/></Fields></Show></Actions></App>`;
    const place = (b) => {
      button('go')(b);
      const shape = b.shape(20, 20, 0xff0000);
      const sprite = b.button(shape);
      b.place(1, sprite, 2, 150, 10, 'box');
      b.place(1, sprite, 3, 150, 50, 'other');
    };
    await run(movie(doc, 1, place), async (s) => {
      await s.tab.mouse.click(50, 50);
      await s.waitForTrace(/^visible other false$/);
      await s.tab.mouse.click(50, 50);
      await pause(300);
      const box = s.traces.filter((t) => t.startsWith('visible box'));
      check(box.join(',') === 'visible box false,visible box true', `box: ${box}`);
    });
  },

  async OnlyWebAndMailUrlsAreOpened() {
    const doc = `<App>${framesOf(1)}<Actions>` +
      `<URL f="1" t="go" e="u" u="javascript:alert(1)"/><URL f="1" t="go" e="u" u="JavaScript:alert(2)"/>` +
      `<URL f="1" t="go" e="u" u="file:///etc/passwd"/><URL f="1" t="go" e="u" u=""/>` +
      `<URL f="1" t="go" e="u" u="https://example.org/a"/><URL f="1" t="go" e="u" u="mailto:a@example.org"/>` +
      `</Actions></App>`;
    await run(movie(doc, 1, button('go')), async (s) => {
      await s.tab.mouse.click(50, 50);
      await pause(1000);
      const opened = await s.openedUrls();
      check(opened.length === 2 && opened.some((u) => u.startsWith('https://example.org/a')) &&
            opened.some((u) => u.startsWith('mailto:')), `opened: ${opened}; traces: ${s.traces.join(" | ")}`);
    });
  },

  // Pressed, an inverting hyperlink shows the negative of the page under it.
  async InvertLookShowsTheNegative() {
    await run(hyperlinkMovie('InvertHyperlinkButton'), async (s) => {
      const before = await s.pixels();
      check(before.pixel(40, 30) === kPage && before.pixel(22, 30) === 0xffffff, 'the button shows before a press');
      await s.tab.mouse.move(40, 30);
      await s.tab.mouse.down();
      await pause(300);
      const pressed = await s.pixels();
      await s.tab.mouse.up();
      const negative = 0xffffff - kPage;
      check(pressed.pixel(40, 30) === negative, `under the button: ${pressed.pixel(40, 30).toString(16)}`);
      check(pressed.pixel(22, 30) === 0x000000, `white becomes black: ${pressed.pixel(22, 30).toString(16)}`);
      check(pressed.pixel(70, 30) === kPage, 'the page beside the button stays');
    });
  },

  // Pressed, an inset hyperlink shows the page moved 2 pixels right and down on
  // black, dark at the top and left, light at the right and bottom.
  async InsetLookShiftsAndBorders() {
    await run(hyperlinkMovie('InsetHyperlinkButton'), async (s) => {
      await s.tab.mouse.move(40, 30);
      await s.tab.mouse.down();
      await pause(300);
      const pressed = await s.pixels();
      await s.tab.mouse.up();
      // The button covers (20,20) to (59,49); the page's colour starts at x 25.
      const expected = [
        [21, 30, 0x000000], [20, 30, 0x000000], [40, 20, 0x000000], [40, 21, 0x000000],
        [24, 30, 0xffffff], [26, 30, 0xffffff], [27, 30, kPage], [40, 35, kPage],
        [59, 30, 0xffffff], [40, 49, 0xffffff],
      ];
      const wrong = expected.filter(([x, y, c]) => pressed.pixel(x, y) !== c)
        .map(([x, y, c]) => `(${x},${y}) ${pressed.pixel(x, y).toString(16)} not ${c.toString(16)}`);
      check(wrong.length === 0, wrong.join('; '));
    });
  },

  // The in-player runner: document reading, thumbnails and the mangled-document scan.
  async InPlayerRunnerReportsNoFailure() {
    await expectRunnerPasses('RuntimeTestRunner');
  },

  // The page curl's geometry, the turns on a held clock, mangled books and random input.
  async PageTurnRunnerReportsNoFailure() {
    await expectRunnerPasses('PageTurnTestRunner');
  },

  ...pageTurnCases,

  // The harness itself: a unit that still names our own package root cannot
  // find the player's classes, and the run fails on the player's error.
  async UnmappedUnitFailsOnClassNotFound() {
    const session = await openMovie(movie(`<App/>`, 1, () => {}, readFileSync(shippedUnitPath)), 200, 100);
    try {
      const end = Date.now() + kStartTimeout;
      while (session.errors.length === 0 && Date.now() < end) await pause(100);
      check(session.errors.some((e) => /1014/.test(e)), `errors: ${session.errors.join(' | ')}`);
    } finally {
      await session.close();
    }
  },
};

let failed = 0;
for (const name of cases) {
  try {
    if (!kCases[name]) throw new Error('no such case');
    await kCases[name]();
    console.log(`ok ${name}`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
process.exit(failed ? 1 : 0);
