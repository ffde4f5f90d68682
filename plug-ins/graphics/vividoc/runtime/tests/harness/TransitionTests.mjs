// The page transitions' drawing, checked inside the player by the runner class
// TransitionTestRunner of the test runner unit; passes when its summary line
// reports no failure and the player reported no error.
//
//   node TransitionTests.mjs <folder of the built units>
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { SwfBuilder } from './SwfBuilder.mjs';
import { openMovie, kStartTimeout } from '../../../../../../tools/as3/player.mjs';
import { unitWithPlayerNames } from '../../../../../../tools/as3/player-names.mjs';

const kPackage = process.env.VIVIDOC_CLASS_PACKAGE ?? 'com.brivane.vividoc';
const [unitFolder] = process.argv.slice(2);

const b = new SwfBuilder(200, 100);
b.abc(unitWithPlayerNames(readFileSync(join(unitFolder, 'RuntimeTestRunner.abc'))));
b.documentClass(`${kPackage}.TransitionTestRunner`);
b.frameCount(1);

const session = await openMovie(b.build(), 200, 100);
let failed = true;
try {
  const summary = await session.waitForTrace(/^\d+ passed, \d+ failed$/, kStartTimeout);
  const failures = session.traces.filter((t) => /^(failed|uncaught)/.test(t));
  failed = !/ 0 failed$/.test(summary) || /^0 passed/.test(summary) || session.errors.length > 0;
  console.log(summary);
  for (const line of failures) console.log(line);
  if (session.errors.length) console.log(`player errors: ${session.errors.join(' | ')}`);
} catch (error) {
  console.log(`FAIL: ${error.message}; traces: ${session.traces.slice(-20).join(' | ')}`);
} finally {
  await session.close();
}
process.exit(failed ? 1 : 0);
