// Builds the small uncompressed SWF movies the runtime's player tests run:
// a document class from a bytecode unit, embedded data, sprites, buttons and frames.

class Bits {
  constructor() { this.bytes = []; this.current = 0; this.used = 0; }
  write(value, count) {
    for (let i = count - 1; i >= 0; i--) {
      this.current = (this.current << 1) | ((value >>> i) & 1);
      if (++this.used === 8) this.flush();
    }
  }
  signed(value, count) { this.write(value & ((1 << count) - 1), count); }
  flush() {
    if (this.used === 0) return;
    this.bytes.push((this.current << (8 - this.used)) & 0xff);
    this.current = 0;
    this.used = 0;
  }
  buffer() { this.flush(); return Buffer.from(this.bytes); }
}

function bitsFor(...values) {
  let bits = 1;
  for (const v of values) while (v >= 2 ** (bits - 1) || v < -(2 ** (bits - 1))) bits++;
  return bits;
}

function rect(xMin, xMax, yMin, yMax) {
  const n = bitsFor(xMin, xMax, yMin, yMax);
  const b = new Bits();
  b.write(n, 5);
  for (const v of [xMin, xMax, yMin, yMax]) b.signed(v, n);
  return b.buffer();
}

const u16 = (v) => { const b = Buffer.alloc(2); b.writeUInt16LE(v); return b; };
const u32 = (v) => { const b = Buffer.alloc(4); b.writeUInt32LE(v >>> 0); return b; };
const cstring = (s) => Buffer.concat([Buffer.from(s, 'utf8'), Buffer.from([0])]);
const rgb = (c) => Buffer.from([(c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff]);

function tag(code, body) {
  if (body.length < 0x3f && code !== 87 && code !== 82) return Buffer.concat([u16((code << 6) | body.length), body]);
  return Buffer.concat([u16((code << 6) | 0x3f), u32(body.length), body]);
}

// A matrix of translation only, in twips.
function translation(x, y) {
  const b = new Bits();
  b.write(0, 1);
  b.write(0, 1);
  const n = bitsFor(x * 20, y * 20);
  b.write(n, 5);
  b.signed(x * 20, n);
  b.signed(y * 20, n);
  return b.buffer();
}

export class SwfBuilder {
  constructor(width, height, background = 0xffffff) {
    this.width = width;
    this.height = height;
    this.head = [tag(69, u32(0x08)), tag(9, rgb(background))];
    this.frames = [[]];
    this.nextId = 1;
    this.symbols = [];
  }

  // Frame 1 gets the bytecode and the bindings; later frames what is placed on them.
  abc(unit) { this.head.push(tag(82, Buffer.concat([u32(1), cstring(''), unit]))); return this; }

  binaryData(bytes, className) {
    const id = this.nextId++;
    this.head.push(tag(87, Buffer.concat([u16(id), u32(0), Buffer.from(bytes)])));
    this.symbols.push([id, className]);
    return id;
  }

  documentClass(className) { this.symbols.push([0, className]); return this; }
  bindClass(id, className) { this.symbols.push([id, className]); return this; }

  // A rectangle shape of one solid colour, with its origin at its top left.
  shape(width, height, colour) {
    const id = this.nextId++;
    const w = width * 20, h = height * 20;
    const b = new Bits();
    b.write(1, 4); // one fill style bit
    b.write(0, 4); // no line style bits
    // Move to (0,0) with fill style 1.
    b.write(0, 1); b.write(0b00011, 5);
    const n = bitsFor(w, h) ;
    b.write(n, 5); b.signed(0, n); b.signed(0, n);
    b.write(1, 1);
    const edge = (dx, dy) => {
      const m = Math.max(bitsFor(dx, dy), 2);
      b.write(1, 1); b.write(1, 1); b.write(m - 2, 4);
      if (dx !== 0 && dy !== 0) { b.write(1, 1); b.signed(dx, m); b.signed(dy, m); }
      else { b.write(0, 1); b.write(dx === 0 ? 1 : 0, 1); b.signed(dx === 0 ? dy : dx, m); }
    };
    edge(w, 0); edge(0, h); edge(-w, 0); edge(0, -h);
    b.write(0, 6);
    const body = Buffer.concat([u16(id), rect(0, w, 0, h), Buffer.from([1, 0x00]), rgb(colour), Buffer.from([0]), b.buffer()]);
    this.head.push(tag(2, body));
    return id;
  }

  // A button whose up, over and down states and hit area are one shape; with
  // hitOnly, a hyperlink's button: nothing shows until it is pressed.
  button(shapeId, hitOnly = false) {
    const id = this.nextId++;
    const states = hitOnly ? 0x08 : 0x0f;
    const record = Buffer.concat([Buffer.from([states]), u16(shapeId), u16(1), translation(0, 0), Buffer.from([0])]);
    this.head.push(tag(34, Buffer.concat([u16(id), Buffer.from([0]), u16(0), record, Buffer.from([0])])));
    return id;
  }

  // Places a character on a frame (1-based) at a depth, with an instance name.
  place(frame, id, depth, x, y, name) {
    while (this.frames.length < frame) this.frames.push([]);
    const flags = 0x02 | 0x04 | (name ? 0x20 : 0);
    const parts = [Buffer.from([flags]), u16(depth), u16(id), translation(x, y)];
    if (name) parts.push(cstring(name));
    this.frames[frame - 1].push(tag(26, Buffer.concat(parts)));
    return this;
  }

  // Takes what lies at a depth off a frame (1-based).
  remove(frame, depth) {
    while (this.frames.length < frame) this.frames.push([]);
    this.frames[frame - 1].push(tag(28, u16(depth)));
    return this;
  }

  frameCount(count) { while (this.frames.length < count) this.frames.push([]); return this; }

  build() {
    const symbols = Buffer.concat([u16(this.symbols.length), ...this.symbols.map(([id, name]) => Buffer.concat([u16(id), cstring(name)]))]);
    const body = [...this.head, tag(76, symbols)];
    for (const frame of this.frames) body.push(...frame, tag(1, Buffer.alloc(0)));
    body.push(tag(0, Buffer.alloc(0)));
    const header = Buffer.concat([rect(0, this.width * 20, 0, this.height * 20), u16(24 << 8), u16(this.frames.length)]);
    const rest = Buffer.concat([header, ...body]);
    return Buffer.concat([Buffer.from('FWS'), Buffer.from([14]), u32(8 + rest.length), rest]);
  }
}
