// The page server of the engine loader tests: serves the test's folder and the engines' npm
// packages (under /engines/) on 127.0.0.1 at a port the system picks, which it prints first;
// a POST to /result/NAME puts its body in results/NAME, whole or not at all. Ended by its PID.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const [root, engines] = process.argv.slice(2).map((p) => path.resolve(p));
const kTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.json': 'application/json',
  '.png': 'image/png',
};

// The file a path names inside one of the two folders, or null when it would leave it.
function Resolve(url) {
  const base = url.startsWith('/engines/') ? engines : root;
  const file = path.resolve(base, '.' + (base === engines ? url.slice('/engines'.length) : url));
  return file.startsWith(base + path.sep) ? file : null;
}

http
  .createServer((req, res) => {
    const url = decodeURIComponent(req.url.split('?')[0]);
    if (req.method === 'POST' && url.startsWith('/result/')) {
      const name = path.basename(url);
      const chunks = [];
      req.on('data', (c) => chunks.push(c));
      req.on('end', () => {
        const target = path.join(root, 'results', name);
        fs.writeFileSync(target + '.part', Buffer.concat(chunks));
        fs.renameSync(target + '.part', target);
        res.end('ok');
      });
      return;
    }
    const file = Resolve(url);
    fs.readFile(file || '', (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      res.end(data);
    });
  })
  .listen(0, '127.0.0.1', function () {
    process.stdout.write(this.address().port + '\n');
  });
