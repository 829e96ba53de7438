// The floor the browser figures are measured against: a page of the same
// size whose WebGL 2 canvas only clears each animation frame, served on a
// free port of this machine's loopback. `#R` draws it at R pixels per CSS
// pixel (at most the device's; 1 when not given).
import http from 'node:http';

const page = `<!doctype html><style>html,body{margin:0;height:100%;overflow:hidden}</style>
<canvas id=c style="position:fixed;left:0;top:0;width:100%;height:100%"></canvas><script>
const c = document.getElementById('c'), r = Math.min(devicePixelRatio, Number(location.hash.slice(1)) || 1);
c.width = innerWidth * r; c.height = innerHeight * r;
const gl = c.getContext('webgl2');
(function frame() { gl.clearColor(0.2, 0.3, 0.4, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  requestAnimationFrame(frame); })();
</script>`;

export async function serveEmptyPage() {
  const server = http.createServer((req, res) => res.writeHead(200, { 'Content-Type': 'text/html' }).end(page));
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { base: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}
