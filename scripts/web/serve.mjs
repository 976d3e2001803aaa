// A static server for the web build's site, on 127.0.0.1 only, as a plain static host serves it: a .gz
// file as it is, without a Content-Encoding (the page unpacks it). As a program it serves until stopped:
//   node scripts/web/serve.mjs SITE [PORT]
// The browser tests use serveSite() with port 0 (any free port); `{ gzipEncoded: true }` serves the .gz
// files as the hosts that mark them do, with "Content-Encoding: gzip" and the type of the file within;
// the server's `delay` holds each file back that many milliseconds (a slow network, for a test to see
// what a download shows while it runs).
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
                ".wasm": "application/wasm", ".json": "application/json",
                ".webmanifest": "application/manifest+json", ".png": "image/png",
                ".data": "application/octet-stream", ".gz": "application/gzip" };

export function serveSite(folder, port = 0, { gzipEncoded = false } = {}) {
  const site = resolve(folder);
  const sent = [];  // the files served whole, for a test to hold a visit's transfer to its budget
  return new Promise((ready) => {
    const answer = (request, response) => {
      const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
      const file = resolve(join(site, path === "/" ? "index.html" : path));
      if (file !== site && !file.startsWith(site + "/")) return response.writeHead(403).end();
      let size, tag;
      try {
        const stat = statSync(file);
        if (!stat.isFile()) throw new Error("not a file");
        size = stat.size;
        tag = `"${size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
      } catch {
        return response.writeHead(404).end();
      }
      // What the browser has is still the file: asked again (no-cache), it costs no transfer.
      if (request.headers["if-none-match"] === tag) return response.writeHead(304, { ETag: tag }).end();
      const encoded = gzipEncoded && file.endsWith(".gz");
      const named = encoded ? file.slice(0, -3) : file;
      response.writeHead(200, { "Content-Type": types[extname(named)] || "application/octet-stream",
                                "Content-Length": size, "Cache-Control": "no-cache", ETag: tag,
                                ...(encoded ? { "Content-Encoding": "gzip" } : {}) });
      sent.push(file);
      createReadStream(file).pipe(response);
    };
    const server = createServer((request, response) => setTimeout(answer, server.delay, request, response));
    server.delay = 0;
    server.filesSent = () => [...sent];
    server.listen(port, "127.0.0.1", () => ready(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serveSite(process.argv[2] || "build-web/site", Number(process.argv[3] || 8080));
  console.log(`serving ${resolve(process.argv[2] || "build-web/site")} at http://127.0.0.1:${server.address().port}/` +
              " (Ctrl+C stops it)");
}
