// The page's mirror of what the game's screen offers, for screen readers and
// the keyboard: elements made from the tree the game sends each time it
// changes (see access_json in the C++), laid over the canvas at the places
// of the controls they stand for, so that a finger exploring the screen
// finds them where the canvas shows them. They are not seen: the canvas
// shows the game, and the game draws the focus ring. A press of one goes
// back to the game, which takes it as a touch at the control's centre; the
// page's focus on one is the game's focus.
'use strict';

(function () {
  const WIDTH = 960, HEIGHT = 640;

  // A group's name is said when it is one of the game's own (in capitals);
  // the texts of one object are only kept together.
  const spokenGroup = (name) => (/^[A-Z0-9 ]+$/.test(name) ? name.charAt(0) + name.slice(1).toLowerCase() : null);

  function Mirror(root, hooks) {
    this.root = root;
    this.hooks = hooks;
    this.shape = null;
    this.byId = new Map();
    this.tree = null;
    this.following = false; // the page's focus is moving to where the game's is
    root.addEventListener('click', (e) => {
      const el = e.target.closest('[data-id]');
      if (el && root.contains(el)) hooks.activate(el.dataset.id);
    });
    root.addEventListener('focusin', (e) => {
      if (this.following) return;
      const el = e.target.closest('[data-id]');
      hooks.focus(el ? el.dataset.id : '');
    });
    root.addEventListener('focusout', (e) => {
      if (this.following) return;
      if (!e.relatedTarget || !root.contains(e.relatedTarget)) hooks.focus('');
    });
  }

  // Where the picture is on the page, in CSS pixels.
  Mirror.prototype.place = function (left, top, width) {
    const s = width / WIDTH;
    this.root.style.transform = 'translate(' + left + 'px,' + top + 'px) scale(' + s + ')';
  };

  function box(el, b) {
    el.style.left = b[0] + 'px';
    el.style.top = b[1] + 'px';
    el.style.width = Math.max(1, b[2] - b[0]) + 'px';
    el.style.height = Math.max(1, b[3] - b[1]) + 'px';
  }
  const sameBox = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2] && a[3] === b[3];

  // The element of one node, made once and then kept up to date.
  function make(node) {
    let el;
    if (node.role === 'text') {
      el = document.createElement('p');
    } else if (node.role === 'header' || node.role === 'cell') {
      el = document.createElement('div');
      el.setAttribute('role', node.role === 'header' ? 'columnheader' : 'cell');
    } else if (node.role === 'dialog') {
      el = document.createElement('div');
      el.setAttribute('role', 'dialog');
      const text = document.createElement('p');
      text.className = 'said';
      el.appendChild(text);
      const close = document.createElement('div');
      close.setAttribute('role', 'button');
      close.className = 'close';
      close.textContent = 'Close';
      el.appendChild(close);
    } else {
      el = document.createElement('div');
      el.setAttribute('role', node.role === 'switch' || node.role === 'radio' ? node.role : 'button');
    }
    return el;
  }

  // Brings the element of `node` up to date from `was` (the node it showed
  // before; none for a new element), touching only what changed: an
  // attribute set again, even to its value, costs the page a new style and
  // the accessibility tree an event.
  function update(el, node, was) {
    if (!was || !sameBox(was.box, node.box)) box(el, node.box);
    if (node.role === 'text' || node.role === 'header' || node.role === 'cell') {
      if (!was || was.name !== node.name) el.textContent = node.name;
      return;
    }
    let control = el;
    if (node.role === 'dialog') {
      if (!was || was.name !== node.name) {
        el.setAttribute('aria-label', node.name.split('\n')[0]);
        el.firstChild.textContent = node.name;
      }
      control = el.lastChild;
    } else if (!was || was.name !== node.name) {
      el.textContent = node.name;
    }
    if (!was) control.dataset.id = node.id;
    if (!was || was.stop !== node.stop) control.tabIndex = node.stop ? 0 : -1;
    if (node.role === 'toggle' && (!was || was.on !== node.on)) control.setAttribute('aria-pressed', String(!!node.on));
    if ((node.role === 'switch' || node.role === 'radio') && (!was || was.on !== node.on))
      control.setAttribute('aria-checked', String(!!node.on));
    if (!was || was.disabled !== node.disabled) {
      if (node.disabled) control.setAttribute('aria-disabled', 'true');
      else control.removeAttribute('aria-disabled');
    }
  }

  // Nodes in blocks: a group's nodes together, as the tree orders them.
  function blocks(nodes) {
    const out = [];
    for (const n of nodes) {
      const last = out[out.length - 1];
      if (n.group && last && last.group === n.group) last.nodes.push(n);
      else out.push({ group: n.group || null, nodes: [n] });
    }
    return out;
  }

  // A grid of controls in rows by their places (the numbers of the board).
  function grid(block, name) {
    const el = document.createElement('div');
    el.setAttribute('role', 'grid');
    el.setAttribute('aria-label', name);
    let row = null, rowTop = null;
    for (const n of block.nodes) {
      if (!row || n.box[1] >= rowTop + (n.box[3] - n.box[1]) / 2) {
        row = document.createElement('div');
        row.setAttribute('role', 'row');
        el.appendChild(row);
        rowTop = n.box[1];
      }
      const cell = document.createElement('div');
      cell.setAttribute('role', 'gridcell');
      cell.appendChild(n.element);
      row.appendChild(cell);
    }
    return el;
  }

  // A table: its headings and cells in rows by their places.
  function table(block, name) {
    const el = document.createElement('div');
    el.setAttribute('role', 'table');
    el.setAttribute('aria-label', name);
    let row = null, rowTop = null;
    for (const n of block.nodes) {
      if (!row || Math.abs(n.box[1] - rowTop) >= (n.box[3] - n.box[1]) / 2) {
        row = document.createElement('div');
        row.setAttribute('role', 'row');
        el.appendChild(row);
        rowTop = n.box[1];
      }
      row.appendChild(n.element);
    }
    return el;
  }

  // How much the game says, the player's choice: a group of the mirror's
  // own on the statistics screen, with no place on the canvas.
  const TELLINGS = ['every ball', 'hits and results', 'results only'];
  Mirror.prototype.tellingGroup = function () {
    const group = document.createElement('div');
    group.setAttribute('role', 'radiogroup');
    group.setAttribute('aria-label', 'Announce');
    group.className = 'telling';
    const chosen = this.hooks.telling.get();
    TELLINGS.forEach((name, i) => {
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'radio';
      input.name = 'announce';
      input.value = String(i);
      input.checked = i === chosen;
      input.addEventListener('change', () => {
        if (input.checked) this.hooks.telling.set(i);
      });
      label.appendChild(input);
      label.appendChild(document.createTextNode(name));
      group.appendChild(label);
    });
    return group;
  };

  Mirror.prototype.build = function (tree) {
    const active = document.activeElement;
    const hadFocus = this.root.contains(active);
    const focusedId = hadFocus && active.dataset ? active.dataset.id : null;
    // The focused element goes with the old tree: no news for the game.
    this.following = true;
    this.root.textContent = '';
    this.byId.clear();
    const title = document.createElement('h1');
    title.tabIndex = -1;
    title.textContent = tree.title;
    this.root.appendChild(title);
    for (const b of blocks(tree.nodes)) {
      for (const n of b.nodes) {
        n.element = make(n);
        update(n.element, n, null);
        if (n.id) this.byId.set(n.id, n.element.querySelector('[data-id]') || n.element);
      }
      const name = b.group && spokenGroup(b.group);
      const controls = b.nodes.every((n) => n.id && n.role !== 'dialog');
      const radios = b.nodes.every((n) => n.role === 'radio');
      const cells = b.nodes.every((n) => n.role === 'header' || n.role === 'cell');
      if (b.group && cells) {
        this.root.appendChild(table(b, name || b.group));
      } else if (b.group && radios) {
        // Options of one choice: a radio group, one Tab stop, the chosen one checked.
        const el = document.createElement('div');
        el.setAttribute('role', 'radiogroup');
        el.setAttribute('aria-label', name || b.group);
        for (const n of b.nodes) el.appendChild(n.element);
        this.root.appendChild(el);
      } else if (b.group && controls && b.nodes.length > 12) {
        this.root.appendChild(grid(b, name || b.group));
      } else if (b.group && b.nodes.length > 1) {
        const el = document.createElement(controls ? 'div' : 'section');
        if (controls) el.setAttribute('role', 'group');
        if (name) el.setAttribute('aria-label', name);
        for (const n of b.nodes) el.appendChild(n.element);
        this.root.appendChild(el);
      } else {
        for (const n of b.nodes) this.root.appendChild(n.element);
      }
    }
    if (tree.title === 'Statistics' && this.hooks.telling) this.root.appendChild(this.tellingGroup());
    this.following = false;
    // A dialog over the screen takes the focus as it opens, and is all a
    // reader reads until it closes.
    const dialog = this.root.querySelector('[role="dialog"]');
    if (dialog) {
      dialog.setAttribute('aria-modal', 'true');
      this.focusQuietly(dialog.querySelector('[data-id]'));
      return;
    }
    if (hadFocus) {
      // The game's focus, else the page's, is found again in the new tree;
      // with neither there the title takes it, away from every control.
      const again = (tree.ring && tree.focus && this.byId.get(tree.focus)) || (focusedId && this.byId.get(focusedId));
      if (again) this.focusQuietly(again);
      else title.focus({ preventScroll: true });
    }
  };

  // Moves the page's focus where the game's already is, without telling the
  // game: by the time the page's focus event comes its focus may have moved
  // on (keys pressed quickly), and the echo would pull it back. Only a move
  // of the player's own (Tab, a screen reader, a click) is the game's news.
  Mirror.prototype.focusQuietly = function (el) {
    this.following = true;
    try {
      el.focus({ preventScroll: true });
    } finally {
      this.following = false;
    }
  };

  // A tree from the game: a whole one, or the nodes that changed in the
  // one the page has (`changed`: [place, node] pairs, the shape the same),
  // which touch only their own elements.
  Mirror.prototype.update = function (tree) {
    if (tree.changed) {
      const nodes = this.tree.nodes.slice();
      for (const [i, n] of tree.changed) {
        const was = nodes[i];
        n.element = was.element;
        update(n.element, n, was);
        nodes[i] = n;
      }
      tree = { title: tree.title, focus: tree.focus, ring: tree.ring, nodes };
    } else {
      const shape = tree.title + '|' + tree.nodes.map((n) => n.role + ':' + (n.id || n.group || '')).join(',');
      if (shape !== this.shape) {
        this.shape = shape;
        this.build(tree);
      } else {
        tree.nodes.forEach((n, i) => {
          const was = this.tree.nodes[i];
          n.element = was.element;
          update(n.element, n, was);
        });
      }
    }
    this.tree = tree;
    // The game's focus moved by its own keys (the arrows): the page's follows.
    if (tree.ring && tree.focus) {
      const el = this.byId.get(tree.focus);
      const active = document.activeElement;
      const ours = !active || active === document.body || this.root.contains(active) || active.id === 'game';
      if (el && ours && active !== el) this.focusQuietly(el);
    }
    return tree;
  };

  // The live regions: what the game says, politely or at once.
  function Voice(polite, assertive) {
    this.polite = polite;
    this.assertive = assertive;
  }
  Voice.prototype.say = function (text, urgent) {
    const region = urgent ? this.assertive : this.polite;
    const p = document.createElement('p');
    p.textContent = text;
    region.appendChild(p);
    while (region.childNodes.length > 8) region.removeChild(region.firstChild);
  };

  self.ArdessaMirror = Mirror;
  self.ArdessaVoice = Voice;
})();
