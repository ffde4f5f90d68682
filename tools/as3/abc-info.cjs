// Reads an ActionScript bytecode unit with the bytecode parser of the player
// library installed with the toolchain, and prints what the tests judge, one
// item a line:
//   version <major>.<minor>
//   class <name> <super name or -> <interface names, comma-separated, or ->
//   iinit <class name> <code of the instance initialiser in hex>
//   multiname <index> <name>            (names are <namespace>.<local name>)
//   namespace <kind> <name>             (kinds as the parser names them)
//   string <text, as JSON>
//
//   node abc-info.cjs <unit.abc>
const { readFileSync } = require('node:fs');
const { join } = require('node:path');

const modules = process.env.AS3_MODULES ??
  join(process.env.PROJECT_CACHE ?? '/var/cache/brivane-build', 'as3', 'node_modules');

// The library is written for a browser; these are all it touches while loading.
globalThis.self = globalThis;
globalThis.window = globalThis;
globalThis.navigator = { userAgent: '' };
globalThis.document = {
  createElement: () => ({ getContext: () => null, style: {} }),
  createDocumentFragment: () => ({ childNodes: [] }),
};
const print = (line) => process.stdout.write(line + '\n');
for (const name of ['log', 'debug', 'info', 'warn']) console[name] = () => {};

const { ABCFile, NamespaceType } = require(join(modules, '@awayfl', 'avm2'));

function nameOf(multiname) {
  if (!multiname) return '-';
  const uri = multiname.namespaces && multiname.namespaces.length ? multiname.namespaces[0].uri : '';
  return uri ? `${uri}.${multiname.name}` : String(multiname.name);
}

const bytes = readFileSync(process.argv[2]);
const abc = new ABCFile({ url: process.argv[2], app: null }, new Uint8Array(bytes));
print(`version ${bytes.readUInt16LE(2)}.${bytes.readUInt16LE(0)}`);
for (const instance of abc.instances) {
  const interfaces = instance.interfaceNames.map(nameOf).join(',') || '-';
  print(`class ${nameOf(instance.multiname)} ${nameOf(instance.superName)} ${interfaces}`);
  const body = instance.methodInfo.getBody();
  print(`iinit ${nameOf(instance.multiname)} ${Buffer.from(body ? body.code : []).toString('hex')}`);
}
for (let i = 1; i < abc._multinames.length; i++) {
  const multiname = abc.getMultiname(i);
  if (multiname && multiname.name !== undefined && multiname.name !== null) print(`multiname ${i} ${nameOf(multiname)}`);
}
for (let i = 1; i < abc._namespaces.length; i++) {
  const ns = abc.getNamespace(i);
  print(`namespace ${NamespaceType ? NamespaceType[ns.type] ?? ns.type : ns.type} ${ns.uri}`);
}
for (let i = 1; i < abc._strings.length; i++) print(`string ${JSON.stringify(abc.getString(i))}`);
