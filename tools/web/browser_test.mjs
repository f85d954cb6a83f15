// Plays the browser build in headless Chromium, driven over the DevTools protocol on loopback:
// the one-line pages for a browser that cannot run the game, the first frame, two fingers on the
// on-screen pedal and steering at once, the autopilot finishing level 1 with its page, and the
// coins read back after a reload. Screenshots go to OUT_DIR. Prints 'N passed, N failed'.
// Usage: node browser_test.mjs SITE_DIR OUT_DIR      (chromium from PATH or $CHROMIUM)
import { spawn } from 'node:child_process';
import { appendFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { startServer } from './serve.mjs';

// The DevTools client is installed by web.sh beside the build, not in the source tree.
const CDP = createRequire(join(resolve(process.env.VT_NODE_MODULES || 'node_modules'), 'x'))('chrome-remote-interface');
const site = resolve(process.argv[2]);
const outDir = resolve(process.argv[3]);
rmSync(outDir, { recursive: true, force: true });
mkdirSync(outDir, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const W = 1280, H = 720;
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'vt-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-address=127.0.0.1',
    '--remote-debugging-port=0', `--window-size=${W},${H}`, '--enable-unsafe-swiftshader',
    'about:blank'];
  // Chromium's sandbox refuses to start as root; users are not root, so only then is it off.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const browser = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: 'ignore' });
  const portFile = join(profile, 'DevToolsActivePort');
  for (let i = 0; i < 200 && !existsSync(portFile); i++) await sleep(100);
  const port = Number(readFileSync(portFile, 'utf8').split('\n')[0]);
  return { browser, port, profile };
}

// One tab with its console lines collected; `waitFor` waits for a line matching a pattern.
let tabCount = 0;
async function openTab(port) {
  const name = `tab${++tabCount}`;
  const target = await CDP.New({ port });
  const client = await CDP({ port, target });
  const lines = [];
  const waiters = [];
  client.Runtime.consoleAPICalled(({ args }) => {
    const text = args.map((a) => a.value ?? a.description ?? '').join(' ');
    lines.push({ text, at: Date.now() });
    appendFileSync(join(outDir, `${name}-console.log`), text + '\n');
    for (const w of waiters.slice()) if (w.pattern.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(text); }
  });
  client.Runtime.exceptionThrown(({ exceptionDetails: d }) =>
    appendFileSync(join(outDir, `${name}-console.log`), `exception: ${d.exception?.description ?? d.text}\n`));
  await client.Runtime.enable();
  await client.Page.enable();
  await client.Emulation.setDeviceMetricsOverride({ width: W, height: H, deviceScaleFactor: 1, mobile: false });
  await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  const waitFor = (pattern, seconds) => {
    const seen = lines.find((l) => pattern.test(l.text));
    if (seen) return Promise.resolve(seen.text);
    return new Promise((res, rej) => {
      const w = { pattern, resolve: res };
      waiters.push(w);
      setTimeout(() => { if (waiters.includes(w)) { waiters.splice(waiters.indexOf(w), 1); rej(new Error(`no '${pattern.source}' within ${seconds} s`)); } }, seconds * 1000);
    });
  };
  const screenshot = async (name) => {
    const { data } = await client.Page.captureScreenshot({ format: 'png' });
    writeFileSync(join(outDir, name), Buffer.from(data, 'base64'));
    return data;
  };
  return { client, lines, waitFor, screenshot, close: () => client.close().then(() => CDP.Close({ port, id: target.id })) };
}

// Average brightness of a rectangle of a screenshot and how much two screenshots differ,
// worked out by the browser's own image decoder in a blank tab.
async function imageStats(tab, pngA, pngB, rect) {
  const { result } = await tab.client.Runtime.evaluate({
    awaitPromise: true, returnByValue: true, expression: `(async () => {
      const load = async (b64) => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
      const [a, b] = [await load(${JSON.stringify(pngA)}), await load(${JSON.stringify(pngB)})];
      const c = new OffscreenCanvas(a.width, a.height).getContext('2d');
      const pixels = (img) => { c.drawImage(img, 0, 0); return c.getImageData(0, 0, a.width, a.height).data; };
      const pa = pixels(a), pb = pixels(b);
      let diff = 0, ra = 0, rb = 0, n = 0;
      for (let i = 0; i < pa.length; i += 4) diff += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
      const r = ${JSON.stringify(rect)};
      for (let y = r.y; y < r.y + r.h; y++) for (let x = r.x; x < r.x + r.w; x++) {
        const i = (y * a.width + x) * 4; ra += pa[i] + pa[i + 1] + pa[i + 2]; rb += pb[i] + pb[i + 1] + pb[i + 2]; n++;
      }
      return { diff: diff / (pa.length / 4) / 3, regionA: ra / n / 3, regionB: rb / n / 3 };
    })()` });
  return result.value;
}

async function loadGame(tab, url, { args = [], script = null, hide = '' } = {}) {
  await tab.client.Page.addScriptToEvaluateOnNewDocument({
    source: `self.vtTestArguments = ${JSON.stringify(args)}; self.vtTestScript = ${JSON.stringify(script)}; ${hide}` });
  tab.lines.length = 0;  // waits look at this page's lines only
  const started = Date.now();
  await tab.client.Page.navigate({ url });
  return started;
}

const touch = (tab, type, points) => tab.client.Input.dispatchTouchEvent({
  type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 })) });

const isolated = await startServer(site, 0);
const plain = await startServer(site, 0, { isolation: false });
const url = (s) => `http://127.0.0.1:${s.address().port}/`;
const { browser, port, profile } = await launchChromium();
const results = {};
try {
  // A browser that cannot run the game gets one line, not a blank canvas.
  {
    const tab = await openTab(port);
    await loadGame(tab, url(plain));
    check(/cross-origin isolation/.test(await tab.waitFor(/^vantrova-page: /, 20).catch((e) => e.message)),
      'without cross-origin isolation the page says so');
    await tab.screenshot('no-isolation.png');
    await tab.close();
    const tab2 = await openTab(port);
    await loadGame(tab2, url(isolated), { hide: `HTMLCanvasElement.prototype.getContext = function () { return null; };` });
    check(/WebGL 2/.test(await tab2.waitFor(/^vantrova-page: /, 20).catch((e) => e.message)),
      'without WebGL 2 the page says so');
    await tab2.close();
  }

  // Level 1: a known purse, the countdown, two fingers on the controls, then the autopilot.
  const tab = await openTab(port);
  const script = [
    'set pref int totalcash 1000',
    'wait 2', 'echo "vt-test: help shown"', 'wait 8', 'echo "vt-test: touch now"', 'wait 3',
    'drive autopilot', 'wait 40',
    'expect active Canvas/Completepage', 'echo "vt-test: level complete"', 'wait 1'].join('\n');
  const started = await loadGame(tab, url(isolated), { args: ['--level', '1'], script });
  await sleep(300);
  await tab.screenshot('loading.png');
  const first = await tab.waitFor(/first frame drawn/, 120);
  results.firstFrameMs = tab.lines.find((l) => l.text === first).at - started;
  check(true, `first frame ${results.firstFrameMs} ms after the page was opened (${first})`);
  await tab.waitFor(/vt-test: help shown/, 120);
  // Browsers keep a page's audio suspended until the player acts.
  const audio = async () => (await tab.client.Runtime.evaluate({
    expression: 'self.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"',
    returnByValue: true })).result.value;
  results.audioBeforeTouch = await audio();
  await tab.screenshot('level1-help.png');
  // A tap on the help page's Play button, as a finger.
  await touch(tab, 'touchStart', [[W / 2, 503]]);
  await sleep(100);
  await touch(tab, 'touchEnd', []);
  await sleep(300);
  const audioAfter = await audio();
  check(audioAfter === 'running', `the game's audio runs after the first touch (${results.audioBeforeTouch} before, ${audioAfter} after)`);
  await tab.waitFor(/vt-test: touch now/, 120);
  const before = await tab.screenshot('level1-before-touch.png');
  const gas = [W - 100, H - 130], steer = [150, H - 110];
  await touch(tab, 'touchStart', [gas, steer]);
  // Briefly: level 1 is narrow, and the autopilot takes over from wherever the car is.
  for (let i = 0; i < 3; i++) { await sleep(100); await touch(tab, 'touchMove', [gas, [steer[0] + 2 * i, steer[1]]]); }
  const held = await tab.screenshot('level1-gas-and-steer-held.png');
  await touch(tab, 'touchEnd', []);
  const world = await imageStats(tab, before, before, { x: 400, y: 150, w: 480, h: 300 });
  check(world.regionA > 40, `the world is drawn behind the controls (brightness ${world.regionA.toFixed(1)} in the middle)`);
  const stats = await imageStats(tab, before, held, { x: W - 160, y: H - 250, w: 120, h: 200 });
  check(stats.regionB > stats.regionA + 4, `the held gas pedal lights up (brightness ${stats.regionA.toFixed(1)} -> ${stats.regionB.toFixed(1)})`);
  check(stats.diff > 3, `the car moved under two fingers (mean change ${stats.diff.toFixed(1)} per channel)`);
  const done = await tab.waitFor(/vt-test: level complete|script check failed/, 240).catch((e) => e.message);
  await tab.screenshot('level1-complete.png');
  check(/level complete/.test(done), `the autopilot finished level 1 and the complete page shows (${done})`);
  const saved = await tab.waitFor(/vantrova-page: saved/, 30).catch((e) => e.message);
  check(/saved/.test(saved), 'the progress was written to the browser storage');
  const fps = tab.lines.map((l) => /drew \d+ frames in .*: ([\d.]+) frames per second/.exec(l.text)).find(Boolean);
  if (fps) results.level1Fps = Number(fps[1]);
  // The first start picks the graphics quality, which later runs keep.
  results.quality = (tab.lines.map((l) => /graphics quality (\w+)/.exec(l.text)).find(Boolean) || [])[1];

  // A reload: the purse holds what the level earned. The check names the stored value.
  await loadGame(tab, url(isolated), { args: [], script: 'expect pref int totalcash 1000' });
  const read = await tab.waitFor(/totalcash is|the game stopped/, 120).catch((e) => e.message);
  const coins = Number((/totalcash is (\d+)/.exec(read) || [])[1] || 0);
  check(coins > 1000, `after a reload the coins read back as ${coins} (1000 before the level)`);
  await tab.close();

  // A player picks Japanese in the settings of a browser set to English, with taps on the list.
  // The list names the languages in their own scripts from the packed glyphs; the 20 MB face
  // downloads only once Japanese is picked, while the other fonts stand in.
  const tabJa = await openTab(port);
  const tap = async (t, [x, y]) => { await touch(t, 'touchStart', [[x, y]]); await sleep(80); await touch(t, 'touchEnd', []); await sleep(400); };
  const dropdown = [815, 223], japanese = [216, 534], thai = [516, 446];
  await loadGame(tabJa, url(isolated), { args: ['--scene', 'Menu'],
    script: ['wait 2', 'press Canvas/Menupage/settingsbtn', 'echo "vt-test: settings shown"', 'wait 60'].join('\n') });
  await tabJa.waitFor(/vt-test: settings shown/, 120);
  await sleep(500);
  await tap(tabJa, dropdown);
  await tabJa.screenshot('language-list.png');
  const downloads = () => tabJa.lines.filter((l) => /text: downloading font/.test(l.text)).length;
  check(downloads() === 0, 'the language list shows without downloading a font');
  await tap(tabJa, japanese);
  const arrived = await tabJa.waitFor(/font NotoSansCJK-Bold.ttc (arrived|unavailable)/, 60).catch((e) => e.message);
  await sleep(1500);
  await tabJa.screenshot('settings-japanese.png');
  const missing = tabJa.lines.filter((l) => /text: font .* is missing/.test(l.text)).map((l) => l.text);
  check(downloads() === 1 && /arrived/.test(arrived) && missing.length === 0,
    `picking Japanese downloads its font then (${arrived}${missing.length ? '; ' + missing.join('; ') : ''})`);
  await tap(tabJa, dropdown);
  await tap(tabJa, thai);
  await sleep(1000);
  await tabJa.screenshot('settings-thai.png');
  // Back on the menu, More games: the store's app address opens as its web page in a new tab
  // (the gesture it needs is the tap; the first tap of a page went to full screen).
  await tap(tabJa, [640, 567]);
  await sleep(1500);
  await tap(tabJa, [540, 583]);
  await sleep(1000);
  const targets = await CDP.List({ port });
  const store = targets.find((t) => t.url.startsWith('https://play.google.com/store/search?q=pub'));
  check(Boolean(store), `More games opens the store in a new tab (${store ? store.url : targets.map((t) => t.url).join(', ')})`);
  if (store) await CDP.Close({ port, id: store.id });
  await tabJa.client.Page.bringToFront();
  const icuLines = tabJa.lines.slice();
  // The choice reaches the browser storage within a second or two of the write.
  const saves = () => tabJa.lines.filter((l) => /vantrova-page: saved/.test(l.text)).length;
  for (const before = saves(), until = Date.now() + 10000; saves() === before && Date.now() < until;) await sleep(100);
  await loadGame(tabJa, url(isolated), { script: 'expect pref string Language Thai\necho "vt-test: language kept"' });
  const kept = await tabJa.waitFor(/vt-test: language kept|script check failed/, 120).catch((e) => e.message);
  check(/kept/.test(kept), `the language picked is kept across a reload (${kept})`);
  const icu = [...tab.lines, ...icuLines].filter((l) => /ICU's break rules did not load/.test(l.text));
  check(icu.length === 0, 'the line and character break rules load from the trimmed ICU data');
  await tabJa.close();

  // A phone held sideways (844 x 390 points at three pixels a point): the game draws at the
  // screen's own pixels, not a blurred quarter of them, and the level fits the short screen.
  // Held upright first, in a Thai browser: the page asks, in Thai, to turn the phone.
  const phone = await openTab(port);
  const holdPhone = (landscape) => phone.client.Emulation.setDeviceMetricsOverride({
    width: landscape ? 844 : 390, height: landscape ? 390 : 844, deviceScaleFactor: 3, mobile: true,
    screenOrientation: landscape ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 } });
  await holdPhone(false);
  await phone.client.Network.setUserAgentOverride({ userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile', acceptLanguage: 'th-TH' });
  await loadGame(phone, url(isolated), { args: ['--level', '3'],
    script: ['wait 11', 'echo "vt-test: driving"', 'wait 2'].join('\n') });
  await phone.waitFor(/first frame drawn/, 120);
  await sleep(500);
  const turn = (await phone.client.Runtime.evaluate({ returnByValue: true, expression:
    `[getComputedStyle(document.getElementById('turn')).display, document.getElementById('turn').textContent]` })).result.value;
  await phone.screenshot('phone-upright.png');
  check(turn[0] === 'flex' && /หมุนโทรศัพท์/.test(turn[1]), `held upright, the page asks to turn the phone in the browser's language (${turn.join(': ')})`);
  await holdPhone(true);
  await phone.waitFor(/vt-test: driving/, 120);
  await phone.screenshot('phone-level3.png');
  const canvas = (await phone.client.Runtime.evaluate({ returnByValue: true,
    expression: `[Module.canvas.width, Module.canvas.height]` })).result.value;
  check(canvas[0] === 844 * 3 && canvas[1] === 390 * 3, `on a phone the game draws at its pixels (${canvas.join(' x ')})`);
  await phone.close();

  // Level 20 by the autopilot, for the frame rate, at the quality a phone's graphics chip gets
  // (high: per-pixel light and shadows), the heaviest there is.
  const tab20 = await openTab(port);
  await loadGame(tab20, url(isolated), { args: ['--level', '20', '--autoplay', '--seconds', '20', '--graphics', 'high'] });
  const line = await tab20.waitFor(/frames per second/, 180).catch((e) => e.message);
  await tab20.screenshot('level20.png');
  results.level20Fps = Number((/([\d.]+) frames per second/.exec(line) || [])[1] || 0);
  check(results.level20Fps > 0, `level 20 runs at high quality: ${line}`);
  await tab20.close();
} catch (e) {
  check(false, `the run stopped: ${e.message}`);
} finally {
  browser.kill();
  isolated.close();
  plain.close();
  await sleep(300);
  rmSync(profile, { recursive: true, force: true });
}
writeFileSync(join(outDir, 'measurements.json'), JSON.stringify(results, null, 2) + '\n');
console.log(`measurements: ${JSON.stringify(results)}; screenshots in ${outDir}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
