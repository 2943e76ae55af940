// Smoke test of the browser build: the page in headless chromium, played by touch alone.
//   node tests/web/smoke.mjs SITE NODE_MODULES_PARENT
// Every wait is on a state the page shows (window.brimhold), never a fixed sleep, except the
// 300 ms between a wave-start save and the browser's close, which is what is tested.
import { createRequire } from 'module';
import { execFileSync } from 'child_process';
import fs from 'fs';
import http from 'http';
import os from 'os';
import path from 'path';

const [siteArg, nodeDir] = process.argv.slice(2);
const site = path.resolve(siteArg);
const { chromium } = createRequire(path.join(path.resolve(nodeDir), '/'))('playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(req.url.split('?')[0]);
  const file = path.join(site, name === '/' ? 'index.html' : path.normalize(name));
  if (!file.startsWith(site)) { res.writeHead(403); res.end(); return; }
  fs.readFile(file, (e, data) => {
    if (e) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(data);
  });
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brimhold-web-'));
const errors = [];
let ctx, page;

function fail(what) {
  throw new Error(what);
}

// The browser with the same profile each time, so its storage lasts from one open to the next.
async function open() {
  ctx = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=document-user-activation-required'],
    // Playwright lets pages play sound unasked; a phone does not.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    viewport: { width: 960, height: 640 },
    hasTouch: true,
    locale: 'en-US',
  });
  page = ctx.pages()[0] || (await ctx.newPage());
  cdp = await ctx.newCDPSession(page);
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    const t = m.text();
    if (/abort|exception|RuntimeError|Cannot (read|write) the saves/i.test(t)) errors.push(`console: ${t}`);
  });
  await page.goto(url);
  await until('window.brimhold && window.brimhold.ready()', 'the saves are read back', 60000);
}

// The page's state through the DevTools protocol: Playwright's own evaluate counts as a user
// gesture, which would let the sound start without a touch.
let cdp;
async function probe(expr) {
  const r = await cdp.send('Runtime.evaluate', { expression: `(${expr})`, returnByValue: true });
  if (r.exceptionDetails) return null;
  return r.result.value;
}

async function until(expr, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await probe(expr).catch(() => null);
    if (v) return v;
    if (Date.now() > end) {
      const screen = await probe('window.brimhold && window.brimhold.screen()').catch(() => null);
      fail(`waited in vain for ${what}${errors.length ? '; ' + errors.join('; ') : ''}\n` +
        `on screen: ${JSON.stringify(screen)}`);
    }
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

const find = (name) => `window.brimhold.find(${JSON.stringify(name)})`;
const shown = (name) => until(find(name), `"${name}" on screen`);

async function tap(name) {
  const r = await shown(name);
  await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
}

// Screens take their first taps a little after they appear: tap again until the next shows.
async function tapUntil(name, next) {
  for (let k = 0; k < 10; ++k) {
    if (k > 0) console.log(`  (${name} tapped again)`);
    await tap(name);
    const end = Date.now() + 3000;   // the frame takes up to 2 s to close onto a panel
    while (Date.now() < end) {
      if (await probe(find(next))) return;
      await new Promise((ok) => setTimeout(ok, 50));
    }
  }
  await shown(next);
}

const waveOnScreen = 'window.brimhold.screen().texts.find((t) => /^\\d+ \\/ \\d+$/.test(t))';
const waveText = () => until(waveOnScreen, 'the battle\'s wave counter');
const wave = (t) => Number(t.split(' / ')[0]);

function check(ok, what) {
  if (!ok) fail(what);
  console.log(`ok: ${what}`);
}

const t0 = Date.now();
try {
  // The page loads and reaches the main menu.
  await open();
  await shown('menu_boton1');
  check(true, 'the page reaches the main menu');
  const before = await probe('window.brimhold.audio()');
  check(before !== 'running', `no sound before a touch (audio ${before})`);

  // New Game, the campaign, an empty slot: its name box is the phone's text box.
  await tapUntil('menu_boton1', 'borde_campanya.png');
  await until('window.brimhold.audio() === "running"', 'the sound running after the first taps', 5000);
  check(true, 'the audio context is running after the first tap');
  await tapUntil('borde_campanya.png', 'slot1');
  await tapUntil('slot1', 'nombre_ok');
  await until('document.activeElement && document.activeElement.id === "brimhold-text"', 'the text box focused');
  await page.keyboard.insertText('Ana');   // as a phone's keyboard types: input events, no keys
  await page.keyboard.press('Enter');     // submits the field: the phone's keyboard goes
  await until('document.activeElement && document.activeElement.id !== "brimhold-text"', 'the keyboard put away');
  await tapUntil('nombre_ok', 'mapa_playa.png');
  check(true, 'a slot is named by typing into the name box, Enter and OK');

  // The first seconds of "playa".
  await tapUntil('mapa_playa.png', 'nivel_play');
  await tapUntil('nivel_play', 'oleadas.png');
  const first = await waveText();
  const frames = (await cdp.send('Runtime.evaluate', {
    expression: `new Promise((ok) => {
      let n = 0;
      const t0 = performance.now();
      const f = () => (performance.now() - t0 < 3000 ? (++n, requestAnimationFrame(f)) : ok(n / 3));
      requestAnimationFrame(f);
    })`, awaitPromise: true, returnByValue: true })).result.value;
  await waveText();
  check(errors.length === 0, `"playa" plays (wave ${first}, ${frames.toFixed(1)} frames a second)`);

  // A reload finds the slot by its name.
  await page.reload();
  await until('window.brimhold && window.brimhold.ready()', 'the saves are read back after the reload', 60000);
  await tapUntil('menu_boton1', 'borde_campanya.png');
  await tapUntil('borde_campanya.png', 'slot1');
  await until('window.brimhold.screen().texts.includes("Ana")', 'the slot named Ana after the reload');
  check(true, 'the reloaded page finds the slot with its name');

  // A wave starts and is saved; the browser closes 300 ms later, with no goodbye.
  await tapUntil('jugar', 'mapa_playa.png');
  await tapUntil('mapa_playa.png', 'nivel_play');
  await tapUntil('nivel_play', 'oleadas.png');
  const asked = await probe('window.brimhold.saves().asked');
  const saved = await until(`(() => {
    const w = ${waveOnScreen};
    return w && Number(w.split(' / ')[0]) >= 1 && window.brimhold.saves().asked > ${asked} ? w : null;
  })()`, 'a wave start and its save', 120000);
  await page.waitForTimeout(300);
  await ctx.close();

  await open();
  await tapUntil('menu_boton1', 'borde_campanya.png');
  await tapUntil('borde_campanya.png', 'jugar');
  await tapUntil('jugar', 'ventana_aceptar');   // Continue asks: the slot is mid-battle
  await tapUntil('ventana_aceptar', 'oleadas.png');
  // The slot is stored as the wave began: that many waves cleared, then the wave comes again.
  const resumed = await waveText();
  check(wave(resumed) === wave(saved) - 1, `the reopened browser resumes the battle as wave ${wave(saved)} began (${resumed})`);
  await until(`${waveOnScreen} === ${JSON.stringify(saved)}`, `wave ${saved} again`, 60000);
  check(true, `wave ${saved} starts again`);
  check(errors.length === 0, 'no errors on the page');
  console.log(`browser smoke test passed in ${((Date.now() - t0) / 1000).toFixed(0)} s`);
} catch (e) {
  console.error(`browser smoke test FAILED: ${e.message}`);
  process.exitCode = 1;
} finally {
  if (ctx) await ctx.close().catch(() => {});
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
