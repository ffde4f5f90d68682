// Takes the one ActionScript bytecode block of a compiled, uncompressed movie and
// writes its payload as an .abc unit. Namespace names that are not ours, the
// player's or the language's own are replaced by a neutral text: the compiler
// names private namespaces and closures after source files, and a shipped unit must not
// carry the build machine's paths.
//
//   node extract-abc.mjs <movie.swf> <out.abc> <class package>
import { readFileSync, writeFileSync } from 'node:fs';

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

class Reader {
  constructor(bytes) { this.bytes = bytes; this.at = 0; }
  u8() { return this.bytes[this.at++]; }
  u30() {
    let value = 0;
    for (let shift = 0; shift < 35; shift += 7) {
      const b = this.u8();
      value += (b & 0x7f) * 2 ** shift;
      if (!(b & 0x80)) break;
    }
    return value;
  }
}

function u30Bytes(value) {
  const out = [];
  do {
    let b = value % 128;
    value = Math.floor(value / 128);
    if (value) b |= 0x80;
    out.push(b);
  } while (value);
  return Buffer.from(out);
}

// A bare identifier is the protected namespace of a top-level class (Object's,
// for one), which belongs to the empty package.
function allowedName(name, classPackage) {
  return name === '' || /^[A-Za-z_$][A-Za-z0-9_$]*$/.test(name) || name === classPackage || name.startsWith(classPackage + ':') ||
         name === '__AS3__.vec' || name.startsWith('sparvel.') || name.startsWith('__AS3__.vec:');
}

// Strings are rewritten in place, so every index into the pools stays as it was.
function neutralised(abc, classPackage) {
  const r = new Reader(abc);
  r.at = 4;
  for (let pool = 0; pool < 2; pool++) {
    const count = r.u30();
    for (let i = 1; i < count; i++) r.u30();
  }
  const doubles = r.u30();
  r.at += Math.max(0, doubles - 1) * 8;
  const stringsStart = r.at;
  const strings = [''];
  const stringCount = r.u30();
  for (let i = 1; i < stringCount; i++) {
    const length = r.u30();
    strings.push(abc.toString('utf8', r.at, r.at + length));
    r.at += length;
  }
  const stringsEnd = r.at;
  const namespaceCount = r.u30();
  for (let i = 1; i < namespaceCount; i++) {
    r.u8();
    const name = r.u30();
    if (!allowedName(strings[name], classPackage)) strings[name] = kNeutral;
  }
  // Closures are named after the source file too.
  for (let i = 1; i < strings.length; i++) strings[i] = strings[i].replace(/[^:$]*\.as\$/g, kNeutral + '$');
  const parts = [abc.subarray(0, stringsStart), u30Bytes(stringCount)];
  for (const s of strings.slice(1)) {
    const bytes = Buffer.from(s, 'utf8');
    parts.push(u30Bytes(bytes.length), bytes);
  }
  parts.push(abc.subarray(stringsEnd));
  return Buffer.concat(parts);
}

const [movie, out, classPackage] = process.argv.slice(2);
if (!classPackage) fail('usage: extract-abc.mjs <movie.swf> <out.abc> <class package>');
writeFileSync(out, neutralised(doAbcPayload(readFileSync(movie)), classPackage));
