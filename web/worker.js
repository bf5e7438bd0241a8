// The physical optics, off the page's thread: one request at a time, the
// page ends the worker to cancel one.
const ready = RingFocusModule();
self.onmessage = async (event) => {
  const module = await ready;
  const { words, files } = event.data;
  for (const [path, text] of Object.entries(files || {})) {
    module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    module.FS.writeFile(path, text);
  }
  const started = performance.now();
  const answer = JSON.parse(module.evaluate(JSON.stringify(words)));
  self.postMessage({ answer, seconds: (performance.now() - started) / 1000 });
};
ready.then(() => self.postMessage({ ready: true }));
