// Page turns in the player, on three-page movies whose pages are the test
// unit's colour page classes: the timeline shows each page's colour, and the
// runtime makes the page it turns to from the frame's class. The test holds the
// runtime's clock with the T key and steps it by 50 ms a press.
const kColours = [0xcc3333, 0x33cc33, 0x3333cc];
const kBook = '<Book grab="c" w="200" h="100" grabpct="10" tease="t"/>';
// `scripts/test --long` sets PROJECT_TEST_DEPTH=long, which reaches the harness
// through Wine: the random input then runs ten times as long.
const kRandomInputs = process.env.PROJECT_TEST_DEPTH === 'long' ? 600 : 60;

export function makePageTurnCases({ movie, run, check, pause, frameTraces, unit, kPackage }) {
  const framesList = (classes) =>
    `<Frames ns="${kPackage}">${classes.map((c) => `<Frame c="${c}"/>`).join('')}</Frames>`;
  const kPages = ['ColourPageOne', 'ColourPageTwo', 'ColourPageThree'];

  function threePages(document, classes = kPages) {
    return movie(`<App>${framesList(classes)}${document}</App>`, 3, (b) => {
      kColours.forEach((colour, i) => {
        if (i > 0) b.remove(i + 1, 1);
        b.place(i + 1, b.shape(200, 100, colour), 1, 0, 0, `page${i + 1}`);
      });
    }, unit(), 'BVSWFFile');
  }

  const finished = (s) => s.traces.filter((t) => /^turn finished/.test(t));
  async function holdClock(s) {
    await s.tab.keyboard.press('t');
    await s.waitForTrace(/^clock 0,/);
  }
  async function stepClock(s, times = 1) {
    for (let i = 0; i < times; i++) {
      const before = s.traces.filter((t) => /^clock /.test(t)).length;
      await s.tab.keyboard.press('t');
      const end = Date.now() + 15000;
      while (s.traces.filter((t) => /^clock /.test(t)).length === before && Date.now() < end) await pause(20);
    }
  }
  async function press(s, x, y, moves = []) {
    await s.tab.mouse.move(x, y);
    await s.tab.mouse.down();
    for (const [mx, my] of moves) await s.tab.mouse.move(mx, my, { steps: 4 });
    const [ux, uy] = moves.length ? moves[moves.length - 1] : [x, y];
    await s.tab.mouse.up();
    return [ux, uy];
  }

  return {
    // At a quarter of the turn the new page has pushed in 50 columns from the left.
    async PushSampledAtAQuarter() {
      await run(threePages(`${kBook}<Transitions><push f="-1" s="200"/></Transitions>`), async (s) => {
        await s.tab.mouse.click(100, 50);
        await holdClock(s);
        await s.tab.keyboard.press('ArrowRight');
        await stepClock(s, 2);
        await pause(300);
        const shot = await s.pixels();
        const seen = [25, 48, 52, 120, 198].map((x) => shot.pixel(x, 50));
        check(seen[0] === kColours[1] && seen[1] === kColours[1], `new page at the left: ${seen.map((c) => c.toString(16))}`);
        check(seen.slice(2).every((c) => c === kColours[0]), `old page from 50 on: ${seen.map((c) => c.toString(16))}`);
        check(frameTraces(s).length === 0, 'arrived too soon');
        await stepClock(s, 3);
        await s.waitForTrace(/^frame 2$/);
      });
    },

    async ZeroDurationFinishesAtTheFirstStep() {
      await run(threePages(`${kBook}<Transitions><wipe f="-1" s="0"/></Transitions>`), async (s) => {
        await s.tab.mouse.click(100, 50);
        await holdClock(s);
        await s.tab.keyboard.press('ArrowRight');
        await stepClock(s);
        await s.waitForTrace(/^frame 2$/, 2000);
      });
    },

    async CornerClickTurnsThePage() {
      await run(threePages(kBook), async (s) => {
        await press(s, 195, 95, [[197, 97]]);
        await s.waitForTrace(/^frame 2$/);
        check(finished(s).every((t) => t !== 'turn finished'), `a turn ended without arriving: ${finished(s)}`);
      });
    },

    // Released in the outer half of the right page, a forward drag turns back.
    async ForwardDragReleasedRightOfHalfReverts() {
      await run(threePages(kBook), async (s) => {
        await press(s, 195, 95, [[120, 90], [160, 90]]);
        await s.waitForTrace(/^turn finished$/);
        await pause(300);
        check(frameTraces(s).length === 0, `turned: ${frameTraces(s)}`);
      });
    },

    async GrabLocationNoneIgnoresCornersButArrowsTurn() {
      await run(threePages(''), async (s) => {
        await press(s, 195, 95);
        await pause(1500);
        check(frameTraces(s).length === 0 && finished(s).length === 0, 'a corner press turned without a Book');
        await s.tab.keyboard.press('ArrowRight');
        await s.waitForTrace(/^frame 2$/);
      });
    },

    async TeaseThenLeavingTheCornerReverts() {
      await run(threePages(kBook), async (s) => {
        await s.tab.mouse.move(100, 50);
        await s.tab.mouse.move(195, 95, { steps: 3 });
        await pause(500);
        await s.tab.mouse.move(100, 50, { steps: 3 });
        await s.waitForTrace(/^turn finished$/);
        await pause(300);
        check(frameTraces(s).length === 0, `turned: ${frameTraces(s)}`);
      });
    },

    // A page without its class: a transition to it ends at once, and the curl
    // shows the background colour where that page would be revealed.
    async PageWithoutClassEndsTransitionsAtOnce() {
      const classes = ['ColourPageOne', 'NoSuchPage', 'ColourPageThree'];
      await run(threePages(`${kBook}<Transitions><push f="-1" s="60000"/></Transitions>`, classes), async (s) => {
        await s.tab.mouse.click(100, 50);
        await s.tab.keyboard.press('ArrowRight');
        await s.waitForTrace(/^frame 2$/, 5000);
      });
    },

    async PageWithoutClassCurlsOverTheBackground() {
      const classes = ['ColourPageOne', 'NoSuchPage', 'ColourPageThree'];
      const book = '<Book grab="c" w="200" h="100" duration="200" bgcolor="16776960"/>';
      await run(threePages(book, classes), async (s) => {
        await s.tab.mouse.click(100, 50);
        await holdClock(s);
        await s.tab.keyboard.press('ArrowRight');
        // The first step starts the turn, two more take it halfway: the corner is
        // over the spine and the fold runs near x 158.
        await stepClock(s, 3);
        await pause(300);
        const shot = await s.pixels();
        check(shot.pixel(195, 50) === 0xffff00, `revealed: ${shot.pixel(195, 50).toString(16)}`);
        check(shot.pixel(20, 50) === kColours[0], `left page: ${shot.pixel(20, 50).toString(16)}`);
        await stepClock(s, 2);
        await s.waitForTrace(/^frame 2$/);
      });
    },

    // Random pointer and key input, outside the stage too: no player error, and
    // every frame reached is a page of the movie.
    async RandomInputKeepsTheFrameInRange() {
      await run(threePages(kBook), async (s) => {
        let seed = 2026;
        const random = (n) => { seed = (seed * 16807) % 2147483647; return seed % n; };
        const keys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'a'];
        for (let i = 0; i < kRandomInputs; i++) {
          const x = random(260) - 30, y = random(160) - 30;
          switch (random(5)) {
            case 0: await s.tab.mouse.move(x, y); break;
            case 1: await s.tab.mouse.down().catch(() => {}); break;
            case 2: await s.tab.mouse.up().catch(() => {}); break;
            case 3: await s.tab.keyboard.press(keys[random(keys.length)]); break;
            default: await pause(random(100)); break;
          }
        }
        await s.tab.mouse.up().catch(() => {});
        await s.tab.mouse.move(100, 50);
        await pause(3000);
        const frames = frameTraces(s).map((t) => Number(t.slice(6)));
        check(frames.every((f) => f >= 1 && f <= 3), `frames: ${frames}`);
      });
    },
  };
}
