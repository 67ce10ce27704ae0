// Where the scene files put the interface on screen, worked out as the game lays out its canvas: the reference
// canvas of 1280x720 grows along the window's longer side, each RectTransform places its object in its parent's
// rectangle, and a root canvas covers the whole canvas. Rectangles are in the page's CSS pixels, origin top left.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const kReference = { width: 1280, height: 720 };
const kDefaults = { anchorMin: { x: 0.5, y: 0.5 }, anchorMax: { x: 0.5, y: 0.5 }, pivot: { x: 0.5, y: 0.5 },
  size: { x: 100, y: 100 }, position: { x: 0, y: 0 } };

// The scene named in the asset folder's build list.
export function loadScene(repo, name) {
  const scenes = join(repo, 'assets/scenes');
  const build = JSON.parse(readFileSync(join(scenes, 'build.json'), 'utf8'));
  if (!build.scenes[name]) throw new Error('no scene ' + name + ' in assets/scenes/build.json');
  return JSON.parse(readFileSync(join(scenes, build.scenes[name]), 'utf8'));
}

// The objects from a root to the one at a path of names ("MainCanvas/PlayButton"), each step the first of that
// name, as the page's Module.object finds them.
function chainAt(scene, path) {
  let level = scene.objects;
  const chain = [];
  for (const name of path.split('/')) {
    const next = (level || []).find((o) => o.name === name);
    if (!next) throw new Error('no object ' + path + ' in the scene file');
    chain.push(next);
    level = next.children;
  }
  return chain;
}

export function component(scene, path, type) {
  return chainAt(scene, path).at(-1).components?.find((c) => c.type === type) || null;
}

// The object's rectangle { x, y, width, height } in a page of that viewport.
export function screenRect(scene, path, viewport) {
  const scale = Math.min(viewport.width / kReference.width, viewport.height / kReference.height);
  const canvas = { width: viewport.width / scale, height: viewport.height / scale };
  const whole = { min: { x: 0, y: 0 }, max: { x: canvas.width, y: canvas.height } };
  let rect = whole, inCanvas = false;
  for (const object of chainAt(scene, path)) {
    const has = (type) => object.components?.some((c) => c.type === type);
    if (has('Canvas') && !inCanvas) {
      rect = whole;
      inCanvas = true;
      continue;
    }
    const placed = object.components?.find((c) => c.type === 'RectTransform');
    if (!placed) continue;
    const t = { ...kDefaults, ...placed };
    const low = {}, high = {};
    for (const axis of ['x', 'y']) {
      const span = rect.max[axis] - rect.min[axis];
      const anchorLow = rect.min[axis] + t.anchorMin[axis] * span;
      const anchorHigh = rect.min[axis] + t.anchorMax[axis] * span;
      const extent = anchorHigh - anchorLow + t.size[axis];
      const pivot = anchorLow + (anchorHigh - anchorLow) * t.pivot[axis] + t.position[axis];
      low[axis] = pivot - extent * t.pivot[axis];
      high[axis] = low[axis] + extent;
    }
    rect = { min: low, max: high };
  }
  // The canvas's y points up; the page's down.
  return { x: rect.min.x * scale, y: (canvas.height - rect.max.y) * scale,
    width: (rect.max.x - rect.min.x) * scale, height: (rect.max.y - rect.min.y) * scale };
}

export const centreOf = (rect) => ({ x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 });
