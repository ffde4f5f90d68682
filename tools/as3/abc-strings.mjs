// The string pool of an ActionScript bytecode unit, read and written back with
// every index unchanged: a rewrite changes texts, never which entry an index names.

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

// rewrite(strings, namespaceNames) changes the texts of `strings` (index 0 is the
// implicit empty entry) in place; namespaceNames holds the indices of the strings
// that name a namespace. Answers the unit with the new string pool.
export function rewriteStrings(abc, rewrite) {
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
  const namespaceNames = new Set();
  const namespaceCount = r.u30();
  for (let i = 1; i < namespaceCount; i++) {
    r.u8();
    namespaceNames.add(r.u30());
  }
  rewrite(strings, namespaceNames);
  const parts = [abc.subarray(0, stringsStart), u30Bytes(stringCount)];
  for (const text of strings.slice(1)) {
    const bytes = Buffer.from(text, 'utf8');
    parts.push(u30Bytes(bytes.length), bytes);
  }
  parts.push(abc.subarray(stringsEnd));
  return Buffer.concat(parts);
}
