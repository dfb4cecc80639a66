import { launchBrowser, openPhone, waitForGame } from './support.mjs';
import { startServer } from '../../scripts/serve-site.mjs';
const Loads = Number(process.env.LOADS || 10);
const sites = process.env.SITES.split(',');
const browser = await launchBrowser();
const servers = await Promise.all(sites.map((s) => startServer(s)));
const urls = servers.map((s) => `http://127.0.0.1:${s.address().port}/`);
const times = sites.map(() => []);
try {
  for (let i = 0; i < Loads; ++i) {
    for (let k = 0; k < urls.length; ++k) {
      const phone = await openPhone(browser);
      const page = await phone.newPage();
      await page.goto(urls[k]);
      await waitForGame(page);
      times[k].push(await page.evaluate(() => window.tintrove.firstFrameAt));
      await phone.context.close();
    }
  }
} finally { await browser.close(); servers.forEach((s) => s.close()); }
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
sites.forEach((s, k) => console.log(s, 'median', median(times[k]).toFixed(0), 'min', Math.min(...times[k]).toFixed(0), '|', times[k].map((t) => t.toFixed(0)).join(' ')));
