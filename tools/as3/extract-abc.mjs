// Takes the one ActionScript bytecode block of a compiled, uncompressed movie and
// writes its payload as an .abc unit. Namespace names that are not ours, the
// player's or the language's own are replaced by a neutral text: the compiler
// names private namespaces and closures after source files, and a shipped unit must not
// carry the build machine's paths.
//
//   node extract-abc.mjs <movie.swf> <out.abc> <class package>
import { readFileSync, writeFileSync } from 'node:fs';
import { rewriteStrings } from './abc-strings.mjs';

const kNeutral = 'private';

function fail(message) {
  process.stderr.write(`extract-abc: ${message}\n`);
  process.exit(1);
}

function doAbcPayload(movie) {
  if (movie.toString('latin1', 0, 3) !== 'FWS') fail('the movie is not an uncompressed SWF');
  const rectBits = movie[8] >> 3;
  let at = 8 + Math.ceil((5 + 4 * rectBits) / 8) + 4;
  const blocks = [];
  while (at + 2 <= movie.length) {
    const head = movie.readUInt16LE(at);
    at += 2;
    const code = head >> 6;
    let length = head & 0x3f;
    if (length === 0x3f) {
      length = movie.readUInt32LE(at);
      at += 4;
    }
    if (code === 82) {
      let start = at + 4;
      while (movie[start] !== 0) start += 1;
      blocks.push(movie.subarray(start + 1, at + length));
    } else if (code === 72) {
      blocks.push(movie.subarray(at, at + length));
    }
    at += length;
    if (code === 0) break;
  }
  if (blocks.length !== 1) fail(`expected one bytecode block, found ${blocks.length}`);
  return blocks[0];
}

// A bare identifier is the protected namespace of a top-level class (Object's,
// for one), which belongs to the empty package.
function allowedName(name, classPackage) {
  return name === '' || /^[A-Za-z_$][A-Za-z0-9_$]*$/.test(name) || name === classPackage || name.startsWith(classPackage + ':') ||
         name === '__AS3__.vec' || name.startsWith('sparvel.') || name.startsWith('__AS3__.vec:');
}

function neutralised(abc, classPackage) {
  return rewriteStrings(abc, (strings, namespaceNames) => {
    for (const index of namespaceNames) {
      if (!allowedName(strings[index], classPackage)) strings[index] = kNeutral;
    }
    // Closures are named after the source file too.
    for (let i = 1; i < strings.length; i++) strings[i] = strings[i].replace(/[^:$]*\.as\$/g, kNeutral + '$');
  });
}

const [movie, out, classPackage] = process.argv.slice(2);
if (!classPackage) fail('usage: extract-abc.mjs <movie.swf> <out.abc> <class package>');
writeFileSync(out, neutralised(doAbcPayload(readFileSync(movie)), classPackage));
