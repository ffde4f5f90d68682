// Runs SWF movies in the player package of the toolchain inside Debian's chromium,
// driven by playwright-core (no browser of its own), served on the loopback
// address and drawn by the WebGL renderer over SwiftShader. A session collects
// the movie's trace lines, every player error and every URL the movie opens.
import { createServer } from 'node:http';
import { readFileSync, readdirSync } from 'node:fs';
import { join, extname } from 'node:path';
import { createRequire } from 'node:module';
import { inflateSync } from 'node:zlib';

export const modules = process.env.AS3_MODULES ??
  join(process.env.PROJECT_CACHE ?? '/var/cache/brivane-build', 'as3', 'node_modules');
const playerFolder = join(modules, '@ruffle-rs', 'ruffle');
const { chromium } = createRequire(import.meta.url)(join(modules, 'playwright-core'));

// The package root the player's own display classes live in, read from its code:
// the package of its MovieClip class; found once a process, as the WebAssembly
// it reads is 28 MB.
let packageRoot;
export function playerPackageRoot() {
  if (packageRoot) return packageRoot;
  for (const file of readdirSync(playerFolder).filter((f) => f.endsWith('.wasm'))) {
    const match = /([a-z]+)\.display:MovieClip/.exec(readFileSync(join(playerFolder, file)).toString('latin1'));
    if (match) return (packageRoot = match[1]);
  }
  throw new Error('the player names no MovieClip class');
}

// The pixels of an 8-bit RGB or RGBA PNG without interlacing, as chromium's
// screenshots are: pixel(x, y) answers 0xRRGGBB.
export function pngPixels(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[png[25]];
  if (png[24] !== 8 || !channels || png[28] !== 0) throw new Error('unsupported PNG');
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
      out[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  return { width, height, pixel: (x, y) => out.readUIntBE((y * width + x) * channels, 3) };
}

// The first sign of life of a movie waits for chromium, the player's
// WebAssembly and the movie to load. With the whole test suite running beside
// it that takes several times longer than on an idle machine, and far longer
// than any later step of a movie needs.
export const kStartTimeout = 120000;

const kTypes = { '.js': 'text/javascript', '.wasm': 'application/wasm', '.map': 'application/json' };

// The player's settings and script; every way the player may open a URL is
// recorded instead of followed.
const kPlayerSetup = `<script>
window.openedUrls = [];
window.open = (url) => { window.openedUrls.push(String(url)); return null; };
HTMLAnchorElement.prototype.click = function () { window.openedUrls.push(this.href); };
HTMLFormElement.prototype.submit = function () { window.openedUrls.push(this.action); };
window.RufflePlayer = { config: { autoplay: 'on', unmuteOverlay: 'hidden', splashScreen: false,
  preferredRenderer: 'wgpu-webgl', letterbox: 'off', openUrlMode: 'allow', logLevel: 'info',
  contextMenu: 'off', warnOnUnsupportedContent: false, allowNetworking: 'all', publicPath: '/player/' } };
// SwiftShader is no hardware acceleration, and the player's notice of that would
// lie over the movie and take its pointer events.
window.quietPlayer = (player) => {
  const quiet = document.createElement('style');
  quiet.textContent = '.modal { display: none !important; }';
  player.shadowRoot.appendChild(quiet);
};
</script>
<script src="/player/ruffle.js"></script>`;

function page(width, height) {
  return `<!doctype html><html><body style="margin:0">
<div id="stage"></div>
${kPlayerSetup}
<script>
const player = window.RufflePlayer.newest().createPlayer();
player.style.width = '${width}px';
player.style.height = '${height}px';
document.getElementById('stage').appendChild(player);
window.quietPlayer(player);
window.moviePlayer = player;
player.ruffle().load({ url: '/movie.swf' });
</script></body></html>`;
}

// A page of its own that embeds the movie, with the player set up first: the
// player takes over the page's embedding as it would on the web.
function withPlayer(html) {
  const quietEach = `<script>
setInterval(() => {
  for (const player of document.querySelectorAll('ruffle-embed, ruffle-object, ruffle-player')) {
    if (player.shadowRoot && !player.quieted) { window.quietPlayer(player); player.quieted = true; }
  }
}, 50);
</script>`;
  return html.replace(/<head>/i, (head) => `${head}\n${kPlayerSetup}\n${quietEach}`);
}

// One chromium serves every movie a process plays, each in a browser context of
// its own (no storage, cache or page shared with the movie before): starting
// chromium costs far more processor time than a context, and a harness plays
// many movies one after another. The browser closes once no movie has been open
// for a turn of the event loop, so a process that played its last movie ends.
const sharedBrowser = {
  launching: null,
  openSessions: 0,
  idleTimer: null,
  open() {
    this.openSessions += 1;
    clearTimeout(this.idleTimer);
    this.launching ??= chromium.launch({
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
    });
    return this.launching.catch((error) => {
      this.launching = null;
      this.openSessions -= 1;
      throw error;
    });
  },
  release() {
    this.openSessions -= 1;
    if (this.openSessions > 0) return;
    this.idleTimer = setTimeout(() => {
      const launching = this.launching;
      this.launching = null;
      launching?.then((browser) => browser.close()).catch(() => {});
    }, 0);
  },
};

// The movie on a stage of its own; or, given `moviePage` (the text of an HTML
// page that embeds the movie by the file name `movieName`), that page.
export async function openMovie(movie, width, height, { moviePage, movieName } = {}) {
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    if (path === '/favicon.ico') {
      response.writeHead(204);
      response.end();
    } else if (path === '/') {
      response.writeHead(200, { 'content-type': 'text/html' });
      response.end(moviePage ? withPlayer(moviePage) : page(width, height));
    } else if (path === '/movie.swf' || (movieName && decodeURIComponent(path) === `/${movieName}`)) {
      response.writeHead(200, { 'content-type': 'application/octet-stream' });
      response.end(movie);
    } else if (path.startsWith('/player/') && !path.includes('..')) {
      try {
        const bytes = readFileSync(join(playerFolder, path.slice('/player/'.length)));
        response.writeHead(200, { 'content-type': kTypes[extname(path)] ?? 'application/octet-stream' });
        response.end(bytes);
      } catch {
        response.writeHead(404);
        response.end();
      }
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const browser = await sharedBrowser.open().catch((error) => {
    server.close();
    throw error;
  });
  let context = null, closed = false;
  // Ends the movie's context and server and gives the browser back, once.
  const close = async () => {
    if (closed) return;
    closed = true;
    try {
      await context?.close();
    } finally {
      server.close();
      sharedBrowser.release();
    }
  };
  try {
    context = await browser.newContext({ viewport: { width, height } });
    return await playIn(context, server, close);
  } catch (error) {
    await close().catch(() => {});
    throw error;
  }
}

async function playIn(context, server, close) {
  const tab = await context.newPage();
  const session = { traces: [], errors: [], tab, server, close };
  tab.on('console', (message) => {
    // The player styles its log lines: "%cLEVEL%c <source>%c <text> <styles>".
    const text = message.text().replace(/%c/g, '');
    if (message.type() === 'error' || /^ERROR|panicked/.test(text)) session.errors.push(text);
    const trace = /^INFO web\/src\/log_adapter\.rs:\d+ (.*?)( color: .*)?$/s.exec(text);
    if (trace) session.traces.push(trace[1]);
    else if (process.env.PLAYER_LOG) process.stderr.write(`[player] ${text}\n`);
  });
  tab.on('pageerror', (error) => session.errors.push(String(error)));
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  session.waitForTrace = async (pattern, timeout = 15000) => {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      const found = session.traces.find((t) => pattern.test(t));
      if (found) return found;
      if (session.errors.length) throw new Error(`player error: ${session.errors.join(' | ')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`no trace matching ${pattern} (traces: ${session.traces.join(' | ')})`);
  };
  session.openedUrls = () => tab.evaluate(() => window.openedUrls);
  session.pixels = async () => pngPixels(await tab.screenshot({ type: 'png' }));
  return session;
}
