// Loads each exported atlas of jobs.json in its engine as the manual tells a game maker to, and
// posts what the engine drew and what it read: results/ID.rgba, the drawn grid (8-bit RGBA, rows
// from the top), and results/ID.json, the report. Row r of the grid is the walk of direction r
// (up, right, down, left); its first columns show the animation's own frames one by one, the
// next kTimedSteps columns each show the animation played for 150 + 300 k ms from its start.
// Whatever the engine warns about goes into the report. A job that names tags draws those
// instead: row t of the grid holds tag t's frames one by one, each at the left of a place
// job.placeWidth wide.
'use strict';

const kWalks = ['walk_up', 'walk_right', 'walk_down', 'walk_left'];
const kTimedSteps = 8;
const kTickMs = 1000 / 60;

function TimedMs(step) {
  return 150 + 300 * step;
}

async function Post(name, body) {
  const res = await fetch('/result/' + name, { method: 'POST', body });
  if (!res.ok) throw new Error('posting ' + name + ' failed');
}

// A console message as the console shows it: "%s" and the like take the arguments that follow.
function ConsoleText(args) {
  if (typeof args[0] !== 'string') return args.map(String).join(' ');
  const rest = args.slice(1);
  const text = args[0].replace(/%[sdifoO]/g, (m) => (rest.length ? String(rest.shift()) : m));
  return [text, ...rest.map(String)].join(' ');
}

// Calls the function with console.warn and console.error recorded into the list.
async function Recording(warnings, run) {
  const warn = console.warn, error = console.error;
  console.warn = (...a) => warnings.push(ConsoleText(a));
  console.error = (...a) => warnings.push(ConsoleText(a));
  try {
    return await run();
  } finally {
    console.warn = warn;
    console.error = error;
  }
}

// [SECTION] Phaser: this.load.aseprite, then this.anims.createFromAseprite.
// Tag t's frames paused one by one in row t.
function DrawPhaserTags(scene, job, report) {
  const w = job.placeWidth, h = job.frameHeight;
  const columns = Math.max(1, ...job.tags.map((key) => {
    const anim = scene.anims.get(key);
    return anim ? anim.frames.length : 0;
  }));
  scene.scale.resize(columns * w, job.tags.length * h);
  job.tags.forEach((key, row) => {
    const anim = scene.anims.get(key);
    if (!anim) return;
    report.animations[key] = {
      frames: anim.frames.map((f) => ({ name: String(f.textureFrame), duration: f.duration })),
      yoyo: anim.yoyo,
    };
    anim.frames.forEach((frame, column) => {
      const sprite = scene.add.sprite(column * w, row * h, job.name).setOrigin(0, 0);
      sprite.play(key);
      sprite.anims.pause(frame);
    });
  });
  return columns;
}

function RunPhaser(job, report) {
  return new Promise((resolve, reject) => {
    const w = job.frameWidth, h = job.frameHeight;
    let columns = 0;
    class Walks extends Phaser.Scene {
      preload() {
        this.load.path = job.folder + '/';
        this.load.aseprite(job.name, job.name + '.png', job.name + '.json');
      }
      create() {
        const Snap = (image) => {
          try {
            const canvas = document.createElement('canvas');
            canvas.width = image.width;
            canvas.height = image.height;
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            report.width = image.width;
            report.height = image.height;
            report.columns = columns;
            report.renderer = this.game.renderer.type === Phaser.WEBGL ? 'webgl' : 'canvas';
            resolve(context.getImageData(0, 0, image.width, image.height).data);
          } catch (e) {
            reject(e);
          }
        };
        const created = this.anims.createFromAseprite(job.name);
        report.created = created.map((a) => a.key);
        report.animations = {};
        if (job.tags) {
          columns = DrawPhaserTags(this, job, report);
          this.game.renderer.snapshot((image) => Snap(image));
          return;
        }
        const shown = kWalks.map((key) => this.anims.get(key)).filter((a) => a);
        columns = Math.max(0, ...shown.map((a) => a.frames.length)) + kTimedSteps;
        this.scale.resize(columns * w, 4 * h);
        kWalks.forEach((key, row) => {
          const anim = this.anims.get(key);
          if (!anim) return;
          report.animations[key] = {
            frames: anim.frames.map((f) => ({ name: String(f.textureFrame), duration: f.duration })),
            yoyo: anim.yoyo,
            msPerFrame: anim.msPerFrame,
          };
          anim.frames.forEach((frame, column) => {
            const sprite = this.add.sprite(column * w, row * h, job.name).setOrigin(0, 0);
            sprite.play(key);
            sprite.anims.pause(frame);
          });
          for (let step = 0; step < kTimedSteps; ++step) {
            const column = anim.frames.length + step;
            const sprite = this.add.sprite(column * w, row * h, job.name).setOrigin(0, 0);
            // The game's own clock is left out: the test's ticks of 1/60 s drive the playback.
            sprite.preUpdate = () => {};
            sprite.play({ key, repeat: -1 });
            let time = 0;
            while (time + kTickMs <= TimedMs(step)) {
              time += kTickMs;
              sprite.anims.update(time, kTickMs);
            }
          }
        });
        this.game.renderer.snapshot((image) => Snap(image));
      }
    }
    const game = new Phaser.Game({
      type: job.renderer === 'webgl' ? Phaser.WEBGL : Phaser.CANVAS,
      width: w,
      height: h,
      transparent: true,
      // Nearest sampling without pixelArt's roundPixels, with which the Canvas renderer draws a
      // frame half a pixel larger than it is: its last row and column again, half covered.
      antialias: false,
      antialiasGL: false,
      banner: false,
      audio: { noAudio: true },
      scene: Walks,
    });
    report.destroy = () => game.destroy(true);
  });
}

// [SECTION] pixi.js: Assets.load of the atlas, then AnimatedSprite of its animations.
// An application of the size drawing with the job's renderer, destroyed with the report.
async function StartPixi(job, report, width, height) {
  const app = new PIXI.Application();
  await app.init({
    width,
    height,
    backgroundAlpha: 0,
    antialias: false,
    preference: job.renderer,
  });
  report.destroy = () => app.destroy(true, { children: true });
  report.renderer = app.renderer.name;
  return app;
}

// The animation's frames side by side in the row, as pixi made them, noted in the report; its
// textures, or undefined when the sheet has no such animation.
function ShowPixiFrames(app, sheet, key, row, w, h, report) {
  const textures = sheet.animations[key];
  if (!textures) return undefined;
  const names = sheet.data.animations[key];
  report.animations[key] = {
    frames: names.map((name) => ({ name, duration: sheet.data.frames[name].duration })),
    textureSizes: textures.map((t) => [t.width, t.height]),
  };
  textures.forEach((texture, column) => {
    const sprite = new PIXI.AnimatedSprite({ textures, autoUpdate: false });
    sprite.gotoAndStop(column);
    sprite.position.set(column * w, row * h);
    app.stage.addChild(sprite);
  });
  return textures;
}

// The stage drawn and read back: its pixels, its size and columns in the report.
function ReadPixi(app, report, columns, width, height) {
  app.renderer.render(app.stage);
  const frame = new PIXI.Rectangle(0, 0, width, height);
  const read = app.renderer.extract.pixels({ target: app.stage, frame, resolution: 1 });
  report.width = read.width;
  report.height = read.height;
  report.columns = columns;
  return read.pixels;
}

// Tag t's textures shown one by one in row t.
async function RunPixiTags(job, report, sheet) {
  const w = job.placeWidth, h = job.frameHeight;
  report.created = Object.keys(sheet.animations);
  const columns = Math.max(1, ...job.tags.map((key) => (sheet.animations[key] || []).length));
  const app = await StartPixi(job, report, columns * w, job.tags.length * h);
  job.tags.forEach((key, row) => ShowPixiFrames(app, sheet, key, row, w, h, report));
  return ReadPixi(app, report, columns, columns * w, job.tags.length * h);
}

async function RunPixi(job, report) {
  const w = job.frameWidth, h = job.frameHeight;
  PIXI.TextureStyle.defaultOptions.scaleMode = 'nearest';
  const sheet = await PIXI.Assets.load(job.folder + '/' + job.name + '.json');
  report.animations = {};
  if (job.tags) return RunPixiTags(job, report, sheet);
  const shown = kWalks.map((key) => sheet.animations[key]).filter((a) => a);
  const columns = Math.max(0, ...shown.map((a) => a.length)) + kTimedSteps;
  const app = await StartPixi(job, report, columns * w, 4 * h);
  kWalks.forEach((key, row) => {
    const textures = ShowPixiFrames(app, sheet, key, row, w, h, report);
    if (!textures) return;
    for (let step = 0; step < kTimedSteps; ++step) {
      const sprite = new PIXI.AnimatedSprite({ textures, autoUpdate: false });
      // 300 ms a frame: pixi's ticks count 60 to the second.
      sprite.animationSpeed = 1 / 18;
      sprite.play();
      let time = 0;
      while (time + kTickMs <= TimedMs(step)) {
        time += kTickMs;
        sprite.update({ deltaTime: 1, deltaMS: kTickMs, elapsedMS: kTickMs });
      }
      sprite.position.set((textures.length + step) * w, row * h);
      app.stage.addChild(sprite);
    }
  });
  return ReadPixi(app, report, columns, columns * w, 4 * h);
}

async function Main() {
  const jobs = await (await fetch('jobs.json')).json();
  for (const job of jobs) {
    const report = { warnings: [] };
    let pixels = new Uint8Array(0);
    try {
      pixels = await Recording(report.warnings, () =>
        job.engine === 'phaser' ? RunPhaser(job, report) : RunPixi(job, report)
      );
    } catch (e) {
      report.failure = String(e && e.stack ? e.stack : e);
    }
    if (report.destroy) report.destroy();
    delete report.destroy;
    await Post(job.id + '.rgba', pixels);
    await Post(job.id + '.json', JSON.stringify(report));
  }
  await Post('done', 'done');
}

Main().catch((e) => Post('done', 'failed: ' + e));
