// Strict checker of SWF movies. The parser it builds on never fails on a bad tag (it answers Raw
// or RawBody); this script fails a movie on those and on everything below, prints one line per
// tag and per decoded action, and ends each movie with "OK <path>" or "FAIL <path>: <reason>".
// Bitmaps add "bitmap <id> <width> <height> <media type>"; each condition action of a button adds
// "condition <bits>" (the condition word with the key code above bit 8) before its actions.
//
// usage: node swfcheck.mjs [--display-list] [--summary] [--expect <FWS|CWS> <version>] <movie>... (an --expect
// holds for the movies after it; without one, signature and version are not compared). With
// --display-list the placements, updates and removals of the movie and of every sprite are
// replayed and each frame's display list is printed (see printDisplayLists).
// --summary adds after each placement tag "place depth <d> char <id|-> blend <mode|-> clip
// <depth|->", the mode as the parser names it ("-" when the tag carries none), and after each shape's records
// "outline <id> <path>", its edges in absolute twips (see absoluteOutline).
// The parsers come from the folder named by SWFCHECK_MODULES, by default the one setup installs.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { inflateSync } from "node:zlib";

const modules = process.env.SWFCHECK_MODULES ?? join(process.env.PROJECT_CACHE ?? "/var/cache/brivane-build", "swfcheck", "node_modules");
const load = (path) => import(pathToFileURL(join(modules, path)).href);
const { parseTag } = await load("swf-parser/lib/index.mjs");
const { TagType } = await load("swf-types/lib/tags/_type.mjs");
const { Avm1Parser } = await load("avm1-parser/lib/index.mjs");
const { ActionType } = await load("avm1-types/lib/action-type.mjs");
const { parseShape, parseGlyph } = await load("swf-parser/lib/parsers/shape.mjs");
const { parseRect } = await load("swf-parser/lib/parsers/basic-data-types.mjs");
const { ReadableStream } = await load("@open-flash/stream/lib/index.js");
const { FillStyleType } = await load("swf-types/lib/fill-styles/_type.mjs");
const { JoinStyleType } = await load("swf-types/lib/join-styles/_type.mjs");
const { ShapeRecordType } = await load("swf-types/lib/shape-records/_type.mjs");
const { BlendMode } = await load("swf-types/lib/blend-mode.mjs");

class CheckError extends Error {}
const fail = (reason) => {
  throw new CheckError(reason);
};

const definingTypes = new Set([
  TagType.DefineBinaryData, TagType.DefineBitmap, TagType.DefineButton, TagType.DefineCffFont,
  TagType.DefineDynamicText, TagType.DefineFont, TagType.DefineGlyphFont, TagType.DefineMorphShape,
  TagType.DefineShape, TagType.DefineSound, TagType.DefineSprite, TagType.DefineText,
  TagType.DefineVideoStream,
]);
const placementTypes = new Set([TagType.PlaceObject]);
const noBitmap = 0xffff;

// Every value under `key` anywhere inside `value`, with the path of keys that led to it. The
// path is one array, grown and shrunk on the way, and copied only for a value found: a shape of
// a million records would otherwise make a new array at each of its objects.
function collect(value, key, found = [], path = []) {
  if (value === null || typeof value !== "object" || value instanceof Uint8Array) return found;
  for (const [k, v] of Object.entries(value)) {
    path.push(k);
    if (k === key && v !== undefined) found.push({ value: v, path: path.slice() });
    if (k !== "tags") collect(v, key, found, path);
    path.pop();
  }
  return found;
}

const json = (value) =>
  JSON.stringify(value, (k, v) => (typeof v === "bigint" ? v.toString() : v instanceof Uint8Array ? `<${v.length} bytes>` : v));

// Decodes an action block to its end byte; fails on Raw or Error actions or a missing end.
function checkActions(bytes, where, lines) {
  const parser = new Avm1Parser(bytes);
  for (;;) {
    const start = parser.getBytePos();
    if (start >= bytes.length) fail(`${where}: actions end without the end byte`);
    let action;
    try {
      action = parser.readNext();
    } catch (error) {
      fail(`${where}: action at ${start} does not decode (${error.message})`);
    }
    if (action.action === ActionType.Raw || action.action === ActionType.Error) {
      fail(`${where}: action at ${start} does not decode: ${json(action)}`);
    }
    lines.push(`    action ${json(action)}`);
    if (action.action === ActionType.End) {
      if (parser.getBytePos() !== bytes.length) fail(`${where}: bytes follow the end of the actions`);
      return;
    }
  }
}

// Shape versions of the shape tag codes.
const shapeVersions = new Map([[2, 1], [22, 2], [32, 3], [83, 4]]);
const swfJoinCodes = new Map([[JoinStyleType.Round, 0], [JoinStyleType.Bevel, 1], [JoinStyleType.Miter, 2]]);
const optional = (value) => (value === undefined ? "-" : String(value));
const rect = (r) => `${r.xMin} ${r.xMax} ${r.yMin} ${r.yMax}`;
const rgba = (c) => `${c.r} ${c.g} ${c.b} ${c.a}`;

function fillLine(fill) {
  if (fill.type === FillStyleType.Solid) return `fill solid ${rgba(fill.color)}`;
  if (fill.type === FillStyleType.Bitmap) {
    const m = fill.matrix;
    return `fill bitmap ${fill.bitmapId} ${fill.repeating ? 1 : 0} ${m.scaleX.epsilons} ${m.scaleY.epsilons} ${m.rotateSkew0.epsilons} ${m.rotateSkew1.epsilons} ${m.translateX} ${m.translateY}`;
  }
  return `fill other ${json(fill)}`;
}

function lineStyleLine(line) {
  const miter = line.join.type === JoinStyleType.Miter ? line.join.limit.epsilons : "-";
  const color = line.fill.type === FillStyleType.Solid ? rgba(line.fill.color) : "-";
  return `line ${line.width} ${line.startCap} ${line.endCap} ${swfJoinCodes.get(line.join.type)} ${miter} ${line.noClose ? 1 : 0} ${line.pixelHinting ? 1 : 0} ${color}`;
}

// Parses a shape tag's body again on its own, so that bytes left after the records and style
// indexes past the style arrays fail the movie, and prints its styles and records, one a line:
// "change <moveX> <moveY> <fill0> <fill1> <line>" ("-" for a field the record leaves out),
// "edge <dx> <dy>" and "curve <controlDx> <controlDy> <dx> <dy>" (dx, dy to the anchor).
function checkShape(body, version, where, lines) {
  const stream = new ReadableStream(body);
  const id = stream.readUint16LE();
  const bounds = parseRect(stream);
  const edgeBounds = version >= 4 ? parseRect(stream) : undefined;
  if (version >= 4) stream.readUint8();
  let shape;
  try {
    shape = parseShape(stream, version);
  } catch (error) {
    fail(`${where}: shape does not decode (${error.message})`);
  }
  if (stream.available() < 0) fail(`${where}: shape records run past the end of the tag`);
  if (stream.available() > 0) fail(`${where}: ${stream.available()} bytes follow the shape records`);
  const { fill, line } = shape.initialStyles;
  lines.push(`    shape ${id} bounds ${rect(bounds)} edges ${edgeBounds ? rect(edgeBounds) : "-"} fills ${fill.length} lines ${line.length}`);
  for (const style of fill) lines.push(`    ${fillLine(style)}`);
  for (const style of line) lines.push(`    ${lineStyleLine(style)}`);
  printRecords(shape.records, fill.length, line.length, where, lines);
  if (summary) lines.push(`    outline ${id} ${absoluteOutline(shape.records)}`);
}

// The records as absolute twips: "M x y" at every move, "L x y" per straight edge and
// "Q cx cy x y" per curve.
function absoluteOutline(records) {
  const parts = [];
  let x = 0;
  let y = 0;
  for (const record of records) {
    if (record.type !== ShapeRecordType.Edge) {
      if (record.moveTo) {
        x = record.moveTo.x;
        y = record.moveTo.y;
        parts.push(`M ${x} ${y}`);
      }
      continue;
    }
    const c = record.controlDelta;
    const d = record.delta;
    if (c) parts.push(`Q ${x + c.x} ${y + c.y} ${x + d.x} ${y + d.y}`);
    else parts.push(`L ${x + d.x} ${y + d.y}`);
    x += d.x;
    y += d.y;
  }
  return parts.join(" ");
}

// One line per shape record (see checkShape); style indexes past the counts fail the movie.
function printRecords(records, fillCount, lineCount, where, lines) {
  for (const record of records) {
    if (record.type === ShapeRecordType.Edge) {
      const d = record.delta;
      const c = record.controlDelta;
      lines.push(c ? `    curve ${c.x} ${c.y} ${d.x - c.x} ${d.y - c.y}` : `    edge ${d.x} ${d.y}`);
      continue;
    }
    if (record.newStyles) fail(`${where}: a style change brings new styles`);
    for (const [index, count, name] of [[record.leftFill, fillCount, "fill style 0"], [record.rightFill, fillCount, "fill style 1"], [record.lineStyle, lineCount, "line style"]]) {
      if (index !== undefined && index > count) fail(`${where}: ${name} ${index} of ${count}`);
    }
    const move = record.moveTo;
    lines.push(`    change ${optional(move?.x)} ${optional(move?.y)} ${optional(record.leftFill)} ${optional(record.rightFill)} ${optional(record.lineStyle)}`);
  }
}

// Font, text, sound and video tags, decoded and printed one line a fact:
// "font <id> version <1|2|3> flags <hex> name <name|-> glyphs <n>", per glyph "glyph <id> <i>"
// with its records as a shape's, "codes <c>...", "layout <ascent> <descent> <leading>",
// "advances <a>...", "bounds <xmin xmax ymin ymax>,...", "fontinfo <font> name <n> codes <c>...", "fontname <font> <name>", "text <id> bounds <r> matrix <m>" (as in display lists),
// per record "run font <id|-> height <h|-> color <r g b a|-> x <x> y <y> glyphs <index:advance>...",
// "sound <id> format <code> rate <code> size <bit> type <bit> hz <rate> samples <n> data <bytes in
// hex, or their count past 64>",
// "startsound <id> nomultiple <0|1> stop <0|1> in <p|-> out <p|-> loops <n|-> envelope <pos:l:r>...",
// "video <id> frames <n> size <w> <h> deblocking <code> smoothing <0|1> codec <code>".
// Each glyph is parsed again on its own from the offsets: offsets out of order, a code-table offset
// that is not the end of the glyphs, or bytes left after a glyph's records fail the movie.
function checkFont(body, code, tag, where, lines) {
  const stream = new ReadableStream(body);
  const id = stream.readUint16LE();
  const version = code === 10 ? 1 : code === 48 ? 2 : 3;
  let flags = 0;
  let count;
  let wide = false;
  if (version === 1) {
    count = body.length > 2 ? stream.readUint16LE() / 2 : 0;
    stream.bytePos = 2;
  } else {
    flags = stream.readUint8();
    stream.readUint8();
    stream.skip(stream.readUint8());
    count = stream.readUint16LE();
    wide = (flags & 0x08) !== 0;
  }
  const name = version === 1 ? "-" : tag.fontName || "-";
  lines.push(`    font ${id} version ${version} flags ${flags.toString(16)} name ${name} glyphs ${count}`);
  if (count === 0) return;
  const tableStart = stream.bytePos;
  const offsets = [];
  for (let i = 0; i < (version === 1 ? count : count + 1); i++) offsets.push(wide ? stream.readUint32LE() : stream.readUint16LE());
  const glyphsEnd = version === 1 ? body.length - tableStart : offsets[count];
  offsets[count] = glyphsEnd;
  for (let i = 0; i < count; i++) {
    const [start, end] = [offsets[i], offsets[i + 1]];
    if (start > end || tableStart + end > body.length) fail(`${where}: glyph ${i} offsets ${start} to ${end}`);
    const glyphStream = new ReadableStream(body.subarray(tableStart + start, tableStart + end));
    let glyph;
    try {
      glyph = parseGlyph(glyphStream);
    } catch (error) {
      fail(`${where}: glyph ${i} does not decode (${error.message})`);
    }
    if (glyphStream.available() !== 0) fail(`${where}: glyph ${i} leaves ${glyphStream.available()} bytes`);
    lines.push(`    glyph ${id} ${i}`);
    printRecords(glyph.records, 1, 0, `${where} glyph ${i}`, lines);
  }
  if (version === 1) return;
  lines.push(`    codes ${tag.codeUnits.join(" ")}`);
  if (!tag.layout) return;
  const layout = tag.layout;
  lines.push(`    layout ${layout.ascent} ${layout.descent} ${layout.leading}`);
  lines.push(`    advances ${layout.advances.join(" ")}`);
  lines.push(`    bounds ${layout.bounds.map(rect).join(",")}`);
}

// Every glyph of a text's records must be a glyph of the font its record is in.
function checkGlyphIndexes(text, glyphCounts, where) {
  let font;
  for (const record of text.records) {
    if (record.fontId !== undefined) font = record.fontId;
    for (const { index } of record.entries) {
      if (font === undefined || !(index < (glyphCounts.get(font) ?? 0))) fail(`${where}: glyph ${index} is not in font ${font}`);
    }
  }
}

function printContent(tag, body, lines) {
  const hex = (data) => (data.length <= 64 ? Buffer.from(data).toString("hex") || "-" : String(data.length));
  if (tag.type === TagType.DefineFontInfo) {
    lines.push(`    fontinfo ${tag.fontId} name ${tag.fontName || "-"} codes ${tag.codeUnits.join(" ")}`);
  } else if (tag.type === TagType.DefineFontName) {
    lines.push(`    fontname ${tag.fontId} ${tag.name || "-"}`);
  } else if (tag.type === TagType.DefineText) {
    lines.push(`    text ${tag.id} bounds ${rect(tag.bounds)} matrix ${matrixText(tag.matrix)}`);
    for (const record of tag.records) {
      const color = record.color ? rgba(record.color) : "-";
      const glyphs = record.entries.map((e) => `${e.index}:${e.advance}`).join(" ");
      lines.push(`    run font ${optional(record.fontId)} height ${optional(record.fontSize)} color ${color} x ${record.offsetX} y ${record.offsetY} glyphs ${glyphs}`);
    }
  } else if (tag.type === TagType.DefineSound) {
    const bits = body[2];
    lines.push(`    sound ${tag.id} format ${bits >> 4} rate ${(bits >> 2) & 3} size ${(bits >> 1) & 1} type ${bits & 1} hz ${tag.soundRate} samples ${tag.sampleCount} data ${hex(tag.data)}`);
  } else if (tag.type === TagType.StartSound) {
    const info = tag.soundInfo;
    const envelope = (info.envelopeRecords ?? []).map((e) => `${e.pos44}:${e.leftLevel}:${e.rightLevel}`).join(" ");
    lines.push(`    startsound ${tag.soundId} nomultiple ${info.syncNoMultiple ? 1 : 0} stop ${info.syncStop ? 1 : 0} in ${optional(info.inPoint)} out ${optional(info.outPoint)} loops ${optional(info.loopCount)} envelope ${envelope || "-"}`);
  } else if (tag.type === TagType.DefineVideoStream) {
    lines.push(`    video ${tag.id} frames ${tag.frameCount} size ${tag.width} ${tag.height} deblocking ${(body[8] >> 1) & 7} smoothing ${tag.useSmoothing ? 1 : 0} codec ${body[9]}`);
  }
}

// Walks the tag headers of a tag block, parses each tag, and answers the parsed tags with their
// codes. The walk must end on an End tag exactly at the end of the block.
function walkTags(bytes, start, version, where, lines, depth) {
  const tags = [];
  let offset = start;
  for (;;) {
    if (offset + 2 > bytes.length) fail(`${where}: tag header at ${offset} runs past the end`);
    const codeAndLength = bytes[offset] | (bytes[offset + 1] << 8);
    const code = codeAndLength >>> 6;
    let length = codeAndLength & 0x3f;
    let headerSize = 2;
    if (length === 0x3f) {
      if (offset + 6 > bytes.length) fail(`${where}: long tag header at ${offset} runs past the end`);
      length = (bytes[offset + 2] | (bytes[offset + 3] << 8) | (bytes[offset + 4] << 16) | (bytes[offset + 5] << 24)) >>> 0;
      headerSize = 6;
    }
    const end = offset + headerSize + length;
    if (end > bytes.length) fail(`${where}: tag ${code} at ${offset} claims ${length} bytes, past the end`);
    if (code === 0) {
      lines.push(`${"  ".repeat(depth)}${offset} End`);
      if (length !== 0) fail(`${where}: End tag at ${offset} has a body`);
      if (end !== bytes.length) fail(`${where}: End tag at ${offset} is followed by ${bytes.length - end} bytes`);
      return tags;
    }
    const tag = parseTag(bytes.subarray(offset, end), version);
    if (tag === undefined || tag.type === TagType.Raw || tag.type === TagType.RawBody) {
      fail(`${where}: tag ${code} at ${offset} (${length} bytes) does not parse`);
    }
    const id = tag.id !== undefined ? ` id=${tag.id}` : "";
    lines.push(`${"  ".repeat(depth)}${offset} ${code} ${TagType[tag.type]} length=${length}${id}`);
    if (tag.type === TagType.DefineSprite) {
      // A sprite body: id, frame count, then a tag block of its own.
      tag.inner = walkTags(bytes.subarray(offset + headerSize + 4, end), 0, version, `${where} sprite ${tag.id}`, lines, depth + 1);
    }
    if (tag.type === TagType.DefineBitmap) lines.push(`    bitmap ${tag.id} ${tag.width} ${tag.height} ${tag.mediaType}`);
    if (shapeVersions.has(code)) checkShape(bytes.subarray(offset + headerSize, end), shapeVersions.get(code), `${where} shape at ${offset}`, lines);
    if (code === 10 || code === 48 || code === 75) checkFont(bytes.subarray(offset + headerSize, end), code, tag, `${where} font at ${offset}`, lines);
    printContent(tag, bytes.subarray(offset + headerSize, end), lines);
    if (summary && tag.type === TagType.PlaceObject) {
      const blend = tag.blendMode === undefined ? "-" : BlendMode[tag.blendMode];
      lines.push(`    place depth ${tag.depth} char ${optional(tag.characterId)} blend ${blend} clip ${optional(tag.clipDepth)}`);
    }
    tags.push({ code, offset, tag });
    offset = end;
  }
}

// The condition word of a button's condition action, as the file holds it.
const buttonConditionNames = ["idleToOverUp", "overUpToIdle", "overUpToOverDown", "overDownToOverUp", "overDownToOutDown",
  "outDownToOverDown", "outDownToIdle", "idleToOverDown", "overDownToIdle"];
function buttonConditionBits(conditions) {
  let bits = (conditions.keyPress ?? 0) << 9;
  buttonConditionNames.forEach((name, bit) => {
    if (conditions[name]) bits |= 1 << bit;
  });
  return bits;
}

function countShowFrames(tags) {
  return tags.filter(({ tag }) => tag.type === TagType.ShowFrame).length;
}

const fixed = (value) => (value === undefined ? "-" : String(value.epsilons));
const matrixText = (m) => (m ? `${fixed(m.scaleX)} ${fixed(m.scaleY)} ${fixed(m.rotateSkew0)} ${fixed(m.rotateSkew1)} ${m.translateX} ${m.translateY}` : "-");
const transformText = (c) =>
  c ? `${fixed(c.redMult)} ${fixed(c.greenMult)} ${fixed(c.blueMult)} ${fixed(c.alphaMult)} ${c.redAdd} ${c.greenAdd} ${c.blueAdd} ${c.alphaAdd}` : "-";

// Replays the placements of one timeline and prints, at every ShowFrame, "frame <n> <where>" and
// a line per occupied depth, lowest first: "depth <d> char <id> matrix <scaleX scaleY rotateSkew0
// rotateSkew1 (16.16 raw) translateX translateY> cx <red green blue alpha multipliers (8.8 raw),
// red green blue alpha addends> name <n> clip <depth> ratio <r> blend <mode>", "-" for what is
// not set. Steps that a player ignores (an update or a removal of an empty depth, a placement
// over an occupied one) print a "note" line and do not fail the movie.
function printDisplayList(tags, where, lines) {
  const list = new Map();
  let frame = 0;
  for (const { tag, offset } of tags) {
    if (tag.type === TagType.PlaceObject) {
      const current = list.get(tag.depth);
      if (tag.isUpdate && !current) lines.push(`  note ${where} update of empty depth ${tag.depth} at ${offset}`);
      if (!tag.isUpdate && current) lines.push(`  note ${where} placement over depth ${tag.depth} at ${offset}`);
      if (tag.isUpdate && !current && tag.characterId === undefined) continue;
      const entry = tag.isUpdate && current ? { ...current } : {};
      for (const key of ["characterId", "matrix", "colorTransform", "name", "clipDepth", "ratio", "blendMode"]) {
        if (tag[key] !== undefined) entry[key] = tag[key];
      }
      list.set(tag.depth, entry);
    } else if (tag.type === TagType.RemoveObject) {
      const current = list.get(tag.depth);
      if (!current) lines.push(`  note ${where} removal of empty depth ${tag.depth} at ${offset}`);
      else if (tag.characterId !== undefined && tag.characterId !== current.characterId) {
        lines.push(`  note ${where} removal of character ${tag.characterId} at depth ${tag.depth} holding ${current.characterId}`);
      }
      list.delete(tag.depth);
    } else if (tag.type === TagType.ShowFrame) {
      lines.push(`  frame ${frame++} ${where}`);
      for (const depth of [...list.keys()].sort((a, b) => a - b)) {
        const e = list.get(depth);
        const blend = e.blendMode === undefined ? "-" : BlendMode[e.blendMode];
        lines.push(`    depth ${depth} char ${optional(e.characterId)} matrix ${matrixText(e.matrix)} cx ${transformText(e.colorTransform)} name ${optional(e.name)} clip ${optional(e.clipDepth)} ratio ${optional(e.ratio)} blend ${blend}`);
      }
    }
  }
}

function checkMovie(path, expected, lines) {
  let bytes = new Uint8Array(readFileSync(path));
  if (bytes.length < 8) fail("shorter than a SWF header");
  const signature = String.fromCharCode(bytes[0], bytes[1], bytes[2]);
  const version = bytes[3];
  const headerLength = (bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24)) >>> 0;
  if (expected && (signature !== expected.signature || version !== expected.version)) {
    fail(`signature ${signature} version ${version}, expected ${expected.signature} ${expected.version}`);
  }
  if (signature === "CWS") {
    let body;
    try {
      body = inflateSync(bytes.subarray(8));
    } catch (error) {
      fail(`body does not inflate (${error.message})`);
    }
    bytes = new Uint8Array(Buffer.concat([Buffer.from(bytes.subarray(0, 8)), body]));
  } else if (signature !== "FWS") {
    fail(`unknown signature ${signature}`);
  }
  if (headerLength !== bytes.length) fail(`header length ${headerLength}, real length ${bytes.length}`);

  // Frame rectangle, frame rate, frame count.
  const rectBits = bytes[8] >> 3;
  const rectBytes = Math.ceil((5 + 4 * rectBits) / 8);
  const countOffset = 8 + rectBytes + 2;
  if (countOffset + 2 > bytes.length) fail("header runs past the end");
  const frameCount = bytes[countOffset] | (bytes[countOffset + 1] << 8);
  lines.push(`  ${signature} version=${version} length=${headerLength} frames=${frameCount}`);

  const tags = walkTags(bytes, countOffset + 2, version, "movie", lines, 1);
  if (countShowFrames(tags) !== frameCount) fail(`frame count ${frameCount}, ShowFrame tags ${countShowFrames(tags)}`);

  const definedAnywhere = new Set();
  const allTags = [];
  for (const entry of tags) {
    allTags.push(entry);
    if (entry.tag.inner) {
      const inner = entry.tag.inner;
      if (countShowFrames(inner) !== entry.tag.frameCount) fail(`sprite ${entry.tag.id}: frame count ${entry.tag.frameCount}, ShowFrame tags ${countShowFrames(inner)}`);
      allTags.push(...inner);
    }
  }
  for (const { tag, offset } of allTags) {
    if (!definingTypes.has(tag.type)) continue;
    if (definedAnywhere.has(tag.id)) fail(`id ${tag.id} defined twice (again at ${offset})`);
    definedAnywhere.add(tag.id);
  }

  const definedBefore = new Set();
  const glyphCounts = new Map();
  for (const { tag, offset } of tags) {
    const refs = [];
    if (placementTypes.has(tag.type) && tag.characterId !== undefined) refs.push(tag.characterId);
    for (const { value } of collect(tag, "bitmapId")) if (value !== noBitmap) refs.push(value);
    for (const { value, path } of collect(tag, "fontId")) if (path.includes("records")) refs.push(value);
    if (tag.type === TagType.DefineFontInfo) refs.push(tag.fontId);
    if (tag.type === TagType.StartSound) refs.push(tag.soundId);
    for (const id of refs) if (!definedBefore.has(id)) fail(`tag at ${offset} names id ${id}, not defined before it`);
    if (definingTypes.has(tag.type)) definedBefore.add(tag.id);
    if (tag.type === TagType.DefineFont || tag.type === TagType.DefineGlyphFont) glyphCounts.set(tag.id, tag.glyphs?.length ?? 0);
    if (tag.type === TagType.DefineText) checkGlyphIndexes(tag, glyphCounts, `text at ${offset}`);
  }
  for (const { tag, offset } of allTags) {
    const refs = [];
    if (placementTypes.has(tag.type) && tag.characterId !== undefined) refs.push(tag.characterId);
    if (tag.type === TagType.DefineButton) for (const { value } of collect(tag.records ?? [], "characterId")) refs.push(value);
    if (tag.type === TagType.SymbolClass) for (const { id } of tag.symbols) if (id !== 0) refs.push(id);
    for (const id of refs) if (!definedAnywhere.has(id)) fail(`tag at ${offset} names id ${id}, defined nowhere`);
  }

  if (displayLists) {
    printDisplayList(tags, "movie", lines);
    for (const { tag } of tags) if (tag.inner) printDisplayList(tag.inner, `sprite ${tag.id}`, lines);
  }

  for (const { tag, offset } of allTags) {
    if (tag.type === TagType.DoAction) checkActions(tag.actions, `DoAction at ${offset}`, lines);
    if (tag.type === TagType.DefineButton) {
      for (const { conditions, actions } of tag.actions) {
        if (conditions) lines.push(`    condition ${buttonConditionBits(conditions)}`);
        checkActions(actions, `button ${tag.id} actions`, lines);
      }
    }
  }
}

let expected;
let displayLists = false;
let summary = false;
let failures = 0;
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--summary") {
    summary = true;
    continue;
  }
  if (args[i] === "--display-list") {
    displayLists = true;
    continue;
  }
  if (args[i] === "--expect") {
    expected = { signature: args[i + 1], version: Number(args[i + 2]) };
    i += 2;
    continue;
  }
  const path = args[i];
  const lines = [path];
  try {
    checkMovie(path, expected, lines);
    lines.push(`OK ${path}`);
  } catch (error) {
    if (!(error instanceof CheckError)) lines.push(`  (${error.stack})`);
    lines.push(`FAIL ${path}: ${error.message}`);
    failures++;
  }
  console.log(lines.join("\n"));
}
process.exit(failures === 0 ? 0 : 1);
