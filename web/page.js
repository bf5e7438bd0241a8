'use strict';
// The designer page: reads the fields into the report command's words, asks
// the WebAssembly module for the report's JSON and draws it.
(() => {
  const $ = (id) => document.getElementById(id);
  const moduleSource = $('rf-module').textContent;
  const workerSource = $('rf-worker').textContent;
  const fields = Array.from(document.querySelectorAll('#inputs [data-option]'));
  const PATTERN_PATH = '/input/feed-pattern';
  const state = {
    module: null,
    go: null,          // the last answer of the live evaluation that succeeded
    po: null,          // the last physical-optics answer
    pattern: null,     // the dropped feed pattern: {name, text}
    worker: null,
    workerReady: null,
    kernelRate: 1.5e7, // near-field kernels a second, refined by each run
    timings: [],       // milliseconds of each live update
  };
  window.rfDesigner = state;

  // ---- the fields and the command's words ----
  // The shaped pair's word: uniform, or taper:DB with the DB typed beside it.
  const shapeWord = () => {
    const shape = $('f-shape').value;
    return shape === 'taper' ? 'taper:' + $('f-shape-db').value.trim() : shape;
  };
  const valueOf = (field) => (field.type === 'file' ? '' : field.id === 'f-shape' ? shapeWord() : field.value.trim());
  const isPoField = (field) => field.hasAttribute('data-po') || field.type === 'file';

  function liveWords() {
    const words = [];
    for (const field of fields) {
      if (isPoField(field)) continue;
      const value = valueOf(field);
      if (value !== '') words.push(field.dataset.option, value);
    }
    return words;
  }

  function poWords() {
    const words = liveWords().concat(['--po']);
    const model = $('f-model').value;
    if (model !== 'cosq') words.push('--feed-model', model);
    for (const field of fields) {
      if (!field.hasAttribute('data-po') || field.id === 'f-model') continue;
      const shown = field.closest('.field').dataset.models || '';
      const value = valueOf(field);
      if (value !== '' && shown.split(' ').includes(model)) words.push(field.dataset.option, value);
    }
    if (model === 'table' && state.pattern) words.push('--feed-pattern', patternPath());
    return words;
  }

  const patternPath = () => PATTERN_PATH + (state.pattern && /\.csv$/i.test(state.pattern.name) ? '.csv' : '.cut');
  const patternFiles = () => (state.pattern ? { [patternPath()]: state.pattern.text } : {});

  // The field whose option the message names first, if any.
  function fieldOfMessage(message) {
    let best = null;
    let at = Infinity;
    for (const field of fields) {
      const pattern = new RegExp(field.dataset.option.replace(/[-]/g, '\\-') + '(?![a-z-])');
      const match = pattern.exec(message);
      if (match && match.index < at) {
        at = match.index;
        best = field;
      }
    }
    return best;
  }

  function clearMessages() {
    for (const output of document.querySelectorAll('#inputs .message')) output.textContent = '';
    for (const field of fields) field.removeAttribute('aria-invalid');
  }

  function showMessage(message, general) {
    const field = fieldOfMessage(message);
    if (field) {
      $('m' + field.id.substring(1)).textContent = message;
      field.setAttribute('aria-invalid', 'true');
    } else {
      general.textContent = message;
    }
  }

  // ---- numbers ----
  function valueAt(object, path) {
    let here = object;
    for (const part of path.split('.')) {
      if (here === null || here === undefined) return undefined;
      const indexed = /^(.*)\[(\d+)\]$/.exec(part);
      here = indexed ? (here[indexed[1]] || [])[Number(indexed[2])] : here[part];
    }
    return here;
  }

  const formatted = (value, digits) => (typeof value === 'number' ? value.toFixed(digits) : '—');

  function fillNumbers(report, selector) {
    for (const cell of document.querySelectorAll(selector)) {
      cell.textContent = formatted(valueAt(report, cell.dataset.key), Number(cell.dataset.digits));
    }
  }

  // ---- figures ----
  const SVG = 'http://www.w3.org/2000/svg';
  function element(name, attributes, parent) {
    const e = document.createElementNS(SVG, name);
    for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
    if (parent) parent.appendChild(e);
    return e;
  }

  function niceTicks(lo, hi, count) {
    const span = hi - lo || 1;
    const raw = span / count;
    const power = Math.pow(10, Math.floor(Math.log10(raw)));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw);
    const ticks = [];
    for (let t = Math.ceil(lo / step) * step; t <= hi + step * 1e-9; t += step) ticks.push(Math.abs(t) < step * 1e-9 ? 0 : t);
    return ticks;
  }

  // A line plot: series [{points: [[x, y]], cls, label}], marks [{x, y, cls, label}].
  function plot(svg, { series, marks = [], xLabel, yLabel, equal = false, yMin }) {
    const width = svg.classList.contains('wide') || svg.classList.contains('tall') ? 640 : 460;
    let height = svg.classList.contains('tall') ? 420 : 300;
    const pad = { left: 58, right: 14, top: 12, bottom: 44 };
    const all = series.flatMap((s) => s.points).concat(marks.map((m) => [m.x, m.y]));
    let [x0, x1] = [Math.min(...all.map((p) => p[0])), Math.max(...all.map((p) => p[0]))];
    let [y0, y1] = [Math.min(...all.map((p) => p[1])), Math.max(...all.map((p) => p[1]))];
    if (yMin !== undefined) y0 = Math.max(y0, yMin);
    if (x1 === x0) x1 = x0 + 1;
    if (y1 === y0) y1 = y0 + 1;
    const margin = 0.04 * (y1 - y0);
    y0 -= margin;
    y1 += margin;
    const innerW = width - pad.left - pad.right;
    let innerH = height - pad.top - pad.bottom;
    if (equal) {
      innerH = Math.min(520, Math.max(160, (innerW * (y1 - y0)) / (x1 - x0)));
      height = innerH + pad.top + pad.bottom;
      const scale = Math.max((x1 - x0) / innerW, (y1 - y0) / innerH);
      const cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      [x0, x1] = [cx - (scale * innerW) / 2, cx + (scale * innerW) / 2];
      [y0, y1] = [cy - (scale * innerH) / 2, cy + (scale * innerH) / 2];
    }
    const X = (x) => pad.left + ((x - x0) / (x1 - x0)) * innerW;
    const Y = (y) => pad.top + (1 - (y - y0) / (y1 - y0)) * innerH;
    svg.replaceChildren();
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    const axes = element('g', { class: 'axes' }, svg);
    for (const t of niceTicks(x0, x1, 8)) {
      element('line', { x1: X(t), x2: X(t), y1: pad.top, y2: pad.top + innerH, class: 'grid' }, axes);
      element('text', { x: X(t), y: pad.top + innerH + 16, 'text-anchor': 'middle' }, axes).textContent = +t.toPrecision(6);
    }
    for (const t of niceTicks(y0, y1, 6)) {
      element('line', { x1: pad.left, x2: pad.left + innerW, y1: Y(t), y2: Y(t), class: 'grid' }, axes);
      element('text', { x: pad.left - 6, y: Y(t) + 4, 'text-anchor': 'end' }, axes).textContent = +t.toPrecision(6);
    }
    element('rect', { x: pad.left, y: pad.top, width: innerW, height: innerH, class: 'frame' }, axes);
    element('text', { x: pad.left + innerW / 2, y: height - 6, 'text-anchor': 'middle' }, axes).textContent = xLabel;
    element('text', { x: 14, y: pad.top + innerH / 2, 'text-anchor': 'middle', transform: `rotate(-90 14 ${pad.top + innerH / 2})` }, axes).textContent = yLabel;
    const clip = 'clip-' + svg.id;
    element('rect', { x: pad.left, y: pad.top, width: innerW, height: innerH }, element('clipPath', { id: clip }, svg));
    const body = element('g', { 'clip-path': `url(#${clip})` }, svg);
    const legend = [];
    for (const s of series) {
      const d = s.points.map((p, i) => (i ? 'L' : 'M') + X(Math.max(x0, Math.min(x1, p[0]))).toFixed(1) + ' ' + Y(Math.max(y0, Math.min(y1, p[1]))).toFixed(1)).join('');
      element('path', { d, class: 'curve ' + s.cls }, body);
      if (s.label) legend.push(s);
    }
    for (const m of marks) {
      element('circle', { cx: X(m.x), cy: Y(m.y), r: 4, class: 'mark ' + m.cls }, body);
      if (m.label) element('text', { x: X(m.x) + 7, y: Y(m.y) - 6, class: 'mark-label' }, body).textContent = m.label;
    }
    legend.forEach((s, i) => {
      const y = pad.top + 14 + 16 * i;
      element('line', { x1: pad.left + innerW - 130, x2: pad.left + innerW - 106, y1: y - 4, y2: y - 4, class: 'curve ' + s.cls }, svg);
      element('text', { x: pad.left + innerW - 100, y, class: 'legend' }, svg).textContent = s.label;
    });
  }

  const mirrored = (points) => points.map(([r, z]) => [-r, z]);
  const zip = (x, y) => x.map((v, i) => [v, y[i]]);

  function drawSection(answer) {
    const s = answer.section;
    const r = answer.report;
    const half = r.design.DIAM / 2;
    const series = [];
    s.rays.forEach((ray, i) => {
      series.push({ points: ray, cls: 'ray', label: i ? '' : 'traced rays' });
      series.push({ points: mirrored(ray), cls: 'ray' });
    });
    series.push({ points: [[0, 0], [0, s.aperture_height]], cls: 'axis', label: 'axis' });
    series.push({ points: [[-half, s.aperture_height], [half, s.aperture_height]], cls: 'axis' });
    series.push({ points: s.main, cls: 'main', label: 'main reflector' });
    series.push({ points: mirrored(s.main), cls: 'main' });
    series.push({ points: mirrored(s.sub.slice().reverse()).concat(s.sub.slice(1)), cls: 'sub', label: 'subreflector' });
    const unit = r.inputs.unit;
    plot($('plot-section'), {
      series,
      marks: [{ x: s.feed[0], y: s.feed[1], cls: 'feed', label: 'feed' }, { x: s.focus[0], y: s.focus[1], cls: 'focus' },
              { x: -s.focus[0], y: s.focus[1], cls: 'focus', label: r.geometry === 'ring-focus' ? 'focal ring' : 'focus' }],
      xLabel: `Radius (${unit})`, yLabel: `Height (${unit})`, equal: true,
    });
  }

  function drawLosses(report) {
    const l = report.losses;
    const b = l.feed_beamwidth_deg;
    plot($('plot-losses'), {
      series: [{ points: zip(b, l.spillover_db), cls: 'spill', label: 'spillover' },
               { points: zip(b, l.taper_db), cls: 'taper', label: 'taper' },
               { points: zip(b, l.total_db), cls: 'total', label: 'total' }],
      marks: [{ x: l.least_total.feed_beamwidth_deg, y: l.least_total.total_db, cls: 'least',
                label: `least ${l.least_total.total_db.toFixed(3)} dB at ${l.least_total.feed_beamwidth_deg.toFixed(1)}°` }],
      xLabel: 'Feed beamwidth (deg)', yLabel: 'Loss (dB)', yMin: -6,
    });
  }

  function drawAperture(report) {
    const a = report.aperture;
    const series = [{ points: zip(a.RHO, a.AMP), cls: 'main', label: 'amplitude' }];
    // A shaped pair's aperture with its feed: the target it was shaped for.
    if (report.shaping) series.push({ points: zip(a.RHO, a.AMPF), cls: 'taper', label: `with the feed: ${report.shaping.target}` });
    plot($('plot-aperture'), {
      series,
      xLabel: `Aperture radius (${report.inputs.unit})`, yLabel: 'Relative amplitude',
    });
  }

  function drawPattern(goReport, poReport) {
    const svg = $('plot-pattern');
    if (!goReport.pattern) {
      svg.replaceChildren();
      return;
    }
    const p = goReport.pattern;
    const series = [{ points: zip(p.angle_deg, p.level_dbi), cls: 'go', label: `GO, ${p.directivity_dbi.toFixed(2)} dBi` }];
    if (poReport && poReport.po) {
      const q = poReport.po;
      const last = p.angle_deg[p.angle_deg.length - 1];
      const within = (points) => points.filter((pt) => pt[0] <= last);
      series.push({ points: within(zip(q.angle_deg, q.co_e_dbi)), cls: 'po-e', label: 'PO, E plane' });
      series.push({ points: within(zip(q.angle_deg, q.co_h_dbi)), cls: 'po-h', label: 'PO, H plane' });
    }
    plot(svg, { series, xLabel: 'Angle from axis (deg)', yLabel: 'Level (dBi)', yMin: p.directivity_dbi - 60 });
  }

  function fillDimensions(report) {
    const body = $('dimensions').tBodies[0];
    body.replaceChildren();
    report.dimension_report.forEach((line, i) => {
      const row = body.insertRow();
      row.insertCell().textContent = line.label;
      const cell = row.insertCell();
      cell.dataset.printed = `dimension_report[${i}].printed`;
      cell.textContent = line.printed.trim();
    });
  }

  // The shaped pair's checks and the dimensions it changed, as the JSON's shaping block gives them.
  function fillShaping(report) {
    const s = report.shaping;
    $('shaping').hidden = !s;
    for (const cell of document.querySelectorAll('#shaping [data-text]')) cell.textContent = s ? valueAt(report, cell.dataset.text) : '';
    for (const unit of document.querySelectorAll('#shaping .unit')) unit.textContent = report.inputs.unit;
    const body = $('shaping-changed').tBodies[0];
    body.replaceChildren();
    (s ? s.changed_dimensions : []).forEach((line, i) => {
      const row = body.insertRow();
      row.insertCell().textContent = line.key.replace(/_/g, ' ');
      for (const key of ['unshaped', 'shaped']) {
        const cell = row.insertCell();
        cell.dataset.key = `shaping.changed_dimensions[${i}].${key}`;
        cell.dataset.digits = 4;
        cell.textContent = formatted(line[key], 4);
      }
    });
  }

  function render(answer) {
    const r = answer.report;
    drawSection(answer);
    fillDimensions(r);
    fillShaping(r);
    fillNumbers(r, '#results [data-key]:not([data-po])');
    drawLosses(r);
    drawAperture(r);
    const poCurrent = state.po && state.po.forWords === JSON.stringify(liveWords());
    drawPattern(r, poCurrent ? state.po.answer.report : null);
    $('po-results').classList.toggle('earlier', Boolean(state.po) && !poCurrent);
  }

  // ---- the live evaluation ----
  function evaluateLive() {
    if (!state.module) return;
    const started = performance.now();
    const words = liveWords();
    const answer = JSON.parse(state.module.evaluate(JSON.stringify(words)));
    clearMessages();
    $('no-solution').hidden = true;
    if (answer.status === 0) {
      state.go = { answer, words };
      $('results').classList.remove('stale');
      render(answer);
    } else if (answer.status === 1 && fieldOfMessage(answer.message) === $('f-shape')) {
      // A target the feed cannot make: the report's reason beside the shaped pair's field.
      showMessage(answer.message, $('no-solution'));
      $('results').classList.add('stale');
    } else if (answer.status === 1) {
      $('no-solution').textContent = answer.message + (state.go ? ' (the last design with a solution is shown greyed)' : '');
      $('no-solution').hidden = false;
      $('results').classList.add('stale');
    } else {
      showMessage(answer.message, $('no-solution'));
      if (!fieldOfMessage(answer.message)) $('no-solution').hidden = false;
    }
    const ms = performance.now() - started;
    state.timings.push(ms);
    $('status').textContent = `Updated in ${ms.toFixed(1)} ms`;
    return answer;
  }

  // Up and down arrows step a plain decimal number by one in its last digit
  // (Shift: ten), as a slider would, keeping its decimals.
  function stepNumber(event) {
    const field = event.target;
    if ((event.key !== 'ArrowUp' && event.key !== 'ArrowDown') || field.tagName !== 'INPUT' || field.type === 'file') return;
    const match = /^(-?)(\d*)(?:\.(\d*))?$/.exec(field.value.trim());
    if (!match || (match[2] === '' && !match[3])) return;
    event.preventDefault();
    const decimals = (match[3] || '').length;
    const units = Math.round(Number(field.value) * 10 ** decimals);
    const step = (event.shiftKey ? 10 : 1) * (event.key === 'ArrowUp' ? 1 : -1);
    field.value = ((units + step) / 10 ** decimals).toFixed(decimals);
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }

  // ---- physical optics in a worker ----
  function startWorker() {
    const url = URL.createObjectURL(new Blob([moduleSource, '\n', workerSource], { type: 'text/javascript' }));
    state.worker = new Worker(url);
    state.workerReady = new Promise((resolve) => {
      state.worker.onmessage = (event) => {
        if (event.data.ready) resolve();
      };
    });
  }

  function setRunning(running) {
    $('po-run').disabled = running;
    $('po-cancel').disabled = !running;
  }

  let progressTimer = null;
  function runPo() {
    const words = poWords();
    $('po-message').textContent = '';
    clearMessages();
    const expected = JSON.parse(state.module.poExpectedWork(JSON.stringify(words))).kernels;
    const expectedSeconds = Math.max(0.05, expected / state.kernelRate);
    if (!state.worker) startWorker();
    setRunning(true);
    const started = performance.now();
    const bar = $('po-progress');
    bar.value = 0;
    progressTimer = setInterval(() => {
      const seconds = (performance.now() - started) / 1000;
      bar.value = Math.min(0.97, seconds / expectedSeconds);
      $('po-status').textContent = `running, ${seconds.toFixed(1)} s of about ${expectedSeconds.toFixed(1)} s`;
    }, 100);
    const worker = state.worker;
    const live = JSON.stringify(liveWords());
    state.workerReady.then(() => {
      worker.onmessage = (event) => finishPo(event.data, live, started);
      worker.postMessage({ words, files: patternFiles() });
    });
  }

  function finishPo({ answer, seconds }, live, started) {
    clearInterval(progressTimer);
    setRunning(false);
    $('po-progress').value = answer.status === 0 ? 1 : 0;
    if (answer.status !== 0) {
      $('po-status').textContent = 'not run';
      showMessage(answer.message, $('po-message'));
      return;
    }
    const kernels = answer.report.po.sampling.kernel_evaluations;
    if (kernels > 0 && seconds > 0.01) state.kernelRate = kernels / seconds;
    state.po = { answer, forWords: live, seconds };
    const total = (performance.now() - started) / 1000;
    $('po-status').textContent = `done in ${total.toFixed(2)} s`;
    fillNumbers(answer.report, '#results [data-po]');
    const body = $('budget').tBodies[0];
    body.replaceChildren();
    answer.report.budget.lines.forEach((line, i) => {
      const row = body.insertRow();
      row.insertCell().textContent = line.label;
      for (const [key, digits] of [['db', 3], ['aperture_efficiency', 4]]) {
        const cell = row.insertCell();
        cell.dataset.key = `budget.lines[${i}].${key}`;
        cell.dataset.digits = digits;
        cell.dataset.po = '';
        cell.textContent = formatted(line[key], digits);
      }
    });
    $('warnings').replaceChildren(...answer.warnings.split('\n').filter((w) => w).map((w) => {
      const item = document.createElement('li');
      item.textContent = w.replace(/^ringfocus-report: warning: /, '');
      return item;
    }));
    const current = live === JSON.stringify(liveWords());
    $('po-results').classList.toggle('earlier', !current);
    if (state.go) drawPattern(state.go.answer.report, current ? answer.report : null);
  }

  function cancelPo() {
    if (!state.worker) return;
    clearInterval(progressTimer);
    state.worker.terminate();
    state.worker = null;
    setRunning(false);
    $('po-progress').value = 0;
    $('po-status').textContent = 'cancelled';
  }

  // ---- the feed pattern file ----
  function readPattern(file) {
    file.text().then((text) => {
      state.pattern = { name: file.name, text };
      $('f-model').value = 'table';
      showModelFields();
      writeFiles(state.module, patternFiles());
      const problem = checkPattern();
      $('m-cut').textContent = problem;
      $('cut-name').textContent = problem ? '' : `read ${file.name}: ${text.split('\n').length} lines`;
    });
  }

  function writeFiles(module, files) {
    for (const [path, text] of Object.entries(files)) {
      module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      module.FS.writeFile(path, text);
    }
  }

  // The report's reading of the pattern file, before any physical optics.
  const checkPattern = () => {
    const answer = JSON.parse(state.module.check(JSON.stringify(poWords())));
    return answer.status === 0 ? '' : answer.message;
  };

  // The physical-optics feed's fields, read as the report reads them with --po.
  function checkPoFeed() {
    const answer = JSON.parse(state.module.check(JSON.stringify(poWords())));
    const field = answer.status === 0 ? null : fieldOfMessage(answer.message);
    if (field && isPoField(field)) showMessage(answer.message, $('po-message'));
  }

  function showModelFields() {
    const model = $('f-model').value;
    for (const field of document.querySelectorAll('[data-models]')) field.hidden = !field.dataset.models.split(' ').includes(model);
    const shape = $('f-shape').value;
    for (const field of document.querySelectorAll('[data-shapes]')) field.hidden = !field.dataset.shapes.split(' ').includes(shape);
  }

  // ---- out of the page ----
  function download(name, text, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = name;
    link.textContent = name;
    return link;
  }

  function saveJson() {
    const latest = state.po && state.po.forWords === JSON.stringify(liveWords()) ? state.po.answer : state.go && state.go.answer;
    if (!latest) return;
    const link = download('ringfocus-report.json', latest.report_text, 'application/json');
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  // The files as one uncompressed POSIX tar archive (ustar), dated 1970.
  function tarOf(files) {
    const encoder = new TextEncoder();
    const parts = [];
    const field = (header, text, at, length) => header.set(encoder.encode(text).subarray(0, length), at);
    const octal = (value, digits) => value.toString(8).padStart(digits, '0') + '\0';
    for (const [name, text] of files) {
      const data = encoder.encode(text);
      const header = new Uint8Array(512);
      field(header, name, 0, 100);
      field(header, octal(0o644, 7), 100, 8);
      field(header, octal(0, 7), 108, 8);
      field(header, octal(0, 7), 116, 8);
      field(header, octal(data.length, 11), 124, 12);
      field(header, octal(0, 11), 136, 12);
      field(header, '        ', 148, 8);
      field(header, '0', 156, 1);
      field(header, 'ustar\0' + '00', 257, 8);
      const sum = header.reduce((a, b) => a + b, 0);
      field(header, octal(sum, 6) + ' ', 148, 8);
      parts.push(header, data, new Uint8Array((512 - (data.length % 512)) % 512));
    }
    parts.push(new Uint8Array(1024));
    return new Blob(parts, { type: 'application/x-tar' });
  }

  const TOR_UNIT = { in: '1', ft: '2', mm: '3', m: '4' };
  function makePackage() {
    $('out-message').textContent = '';
    if (!state.go) return;
    const d = state.go.answer.report.design;
    const sub = String(d.DSUB), main = String(d.DIAM), unit = TOR_UNIT[$('f-unit').value];
    const words = liveWords().concat([
      '--machining', '/package/machining.txt', '0', sub, String(d.DSUB / 20),
      '--sub-table', '/package/sub-table.dat', '0', sub, '41',
      '--main-table', '/package/main-table.dat', sub, main, '81',
      '--sub-tor', '/package/sub.tor', unit, '0', sub, '41',
      '--main-tor', '/package/main.tor', unit, sub, main, '81']);
    writeFiles(state.module, { '/package/.keep': '' });
    const answer = JSON.parse(state.module.evaluate(JSON.stringify(words)));
    const list = $('package-files');
    list.replaceChildren();
    if (answer.status !== 0) {
      $('out-message').textContent = answer.message;
      return;
    }
    const files = Object.entries(answer.files).map(([path, text]) => [path.substring(path.lastIndexOf('/') + 1), text]);
    const archive = document.createElement('a');
    archive.href = URL.createObjectURL(tarOf(files));
    archive.download = archive.textContent = 'design-package.tar';
    list.appendChild(document.createElement('li')).appendChild(archive);
    for (const [name, text] of files) list.appendChild(document.createElement('li')).appendChild(download(name, text, 'text/plain'));
  }

  function shareLink() {
    const params = new URLSearchParams();
    for (const field of fields) {
      if (field.type !== 'file' && field.value.trim() !== '') params.set(field.name, field.value.trim());
    }
    if ($('f-shape').value === 'taper') params.set('shape-db', $('f-shape-db').value.trim());
    history.replaceState(null, '', '#' + params.toString());
    const box = $('share-link');
    box.value = location.href;
    box.hidden = false;
    box.select();
    if (navigator.clipboard) navigator.clipboard.writeText(location.href).catch(() => {});
  }

  function restoreFromLink() {
    if (!location.hash) return;
    const params = new URLSearchParams(location.hash.substring(1));
    for (const field of fields) {
      if (field.type === 'file') continue;
      if (params.has(field.name)) field.value = params.get(field.name);
      else if (field.tagName === 'INPUT') field.value = '';
    }
    if (params.has('shape-db')) $('f-shape-db').value = params.get('shape-db');
  }

  // ---- start ----
  function loadModule() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([moduleSource], { type: 'text/javascript' }));
      script.onload = () => RingFocusModule().then(resolve, reject);
      script.onerror = reject;
      document.head.appendChild(script);
    });
  }

  restoreFromLink();
  showModelFields();
  document.getElementById('inputs').addEventListener('input', (event) => {
    if (event.target.type === 'file') return;
    if (event.target.id === 'f-model' || event.target.id === 'f-shape') showModelFields();
    evaluateLive();
    if (event.target.hasAttribute('data-po')) checkPoFeed();
  });
  $('inputs').addEventListener('submit', (event) => event.preventDefault());
  $('inputs').addEventListener('keydown', stepNumber);
  $('f-cut').addEventListener('change', (event) => event.target.files[0] && readPattern(event.target.files[0]));
  const drop = $('drop');
  drop.addEventListener('dragover', (event) => { event.preventDefault(); drop.classList.add('over'); });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    if (event.dataTransfer.files[0]) readPattern(event.dataTransfer.files[0]);
  });
  $('po-run').addEventListener('click', runPo);
  $('po-cancel').addEventListener('click', cancelPo);
  document.addEventListener('keydown', (event) => { if (event.key === 'Escape') cancelPo(); });
  $('get-json').addEventListener('click', saveJson);
  $('get-package').addEventListener('click', makePackage);
  $('get-link').addEventListener('click', shareLink);
  loadModule().then((module) => {
    state.module = module;
    evaluateLive();
    document.body.dataset.ready = 'true';
  }, (error) => { $('status').textContent = 'The design engine did not load: ' + error; });
})();
