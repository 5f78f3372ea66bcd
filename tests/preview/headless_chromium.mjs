// Headless Chromium for the browser tests: Debian's Chromium (or the one
// KZCSS_CHROMIUM or --chromium names) driven through the npm package
// playwright-core that scripts/install-deps.sh installs here. No browser
// is downloaded.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return null;
}

function chromiumPath(chromium) {
  const found = process.env.KZCSS_CHROMIUM || chromium ||
                findOnPath(['chromium', 'chromium-browser']);
  if (!found) throw new Error('no Chromium: install Debian\'s chromium (scripts/install-deps.sh) ' +
                              'or set KZCSS_CHROMIUM');
  return found;
}

async function loadPlaywright() {
  try {
    return await import('playwright-core');
  } catch (e) {
    throw new Error('the npm package playwright-core is missing from tests/preview/node_modules: ' +
                    'run scripts/install-deps.sh (it runs npm ci there)\n  ' + e.message);
  }
}

// A browser context in a new, empty profile, with the given viewport.
// `chromium` is the --chromium option, or undefined. The caller closes it
// with closeChromium.
export async function launchChromium(chromium, viewport) {
  const executablePath = chromiumPath(chromium);
  const playwright = await loadPlaywright();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kzcss-chromium-'));
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    // The sandbox cannot start as root.
    chromiumSandbox: process.getuid?.() !== 0,
    viewport,
    // Without the background services this closed network refuses every
    // connection Chromium tries on its own.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  context.kzcssProfile = profile;
  return context;
}

export async function closeChromium(context) {
  await context.close();
  fs.rmSync(context.kzcssProfile, { recursive: true, force: true });
}
