// Builds and keeps the page's nodes: elements from plain data, code that
// breaks only between the parts of a name, and the two ways a pane is
// brought up to date without making again what did not change.
"use strict";

(function (exports) {
  const $ = (id) => document.getElementById(id);
  const svgNS = "http://www.w3.org/2000/svg";

  function el(tag, attributes, ...children) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (value !== null && value !== undefined && value !== false) node.setAttribute(name, value === true ? "" : value);
    }
    node.append(...children.flat(Infinity).filter((child) => child !== null && child !== undefined && child !== false));
    return node;
  }

  // Code in a proportional line breaks only between the parts of a name
  // (after ::, ., ->, a comma or a bracket), never inside an identifier, a
  // number such as 52000.0F or an operator such as << and <=; -> is kept
  // whole, as the browser would otherwise break after its hyphen.
  function code(text, attributes) {
    const parts = String(text).split(/(->)|(?<=::|,|\()|(?<=(?:^|[^<])<)(?![<=])|(?<=\.)(?=[A-Za-z_])/)
      .filter(Boolean);
    const node = el("code", attributes);
    parts.forEach((part, i) => {
      if (part === "->") node.append(el("span", { class: "arrow" }, part));
      else node.append(part);
      if (i + 1 < parts.length && parts[i + 1] !== "->") node.append(el("wbr"));
    });
    return node;
  }

  // Notes mark code with backticks.
  function withCode(text) {
    return String(text).split("`").map((part, i) => (i % 2 ? code(part) : part));
  }

  // A node's text, written only where it differs: the same text written
  // again is still a new text node, laid out anew with what holds it.
  function setText(node, text) {
    if (node.textContent !== text) node.textContent = text;
  }

  function button(attributes, ...children) {
    return el("button", { type: "button", ...attributes }, ...children);
  }

  // A link to an object: picking it shows its layout.
  const pick = (id, content) => button({ class: "link", "data-object": id }, content);

  const pane = (id, heading, ...children) =>
    el("section", { class: "pane", id: `${id}-pane`, "aria-labelledby": `${id}-heading` },
      el("h2", { id: `${id}-heading` }, heading), ...children);

  // Makes the node `old` what `fresh` is, changing only the attributes and
  // texts that differ: a node that stays is not styled and laid out anew.
  function morph(old, fresh) {
    if (old.nodeType !== fresh.nodeType || old.nodeName !== fresh.nodeName) {
      old.replaceWith(fresh);
      return fresh;
    }
    if (old.nodeType !== Node.ELEMENT_NODE) {
      if (old.data !== fresh.data) old.data = fresh.data;
      return old;
    }
    for (const { name, value } of fresh.attributes) if (old.getAttribute(name) !== value) old.setAttribute(name, value);
    for (const { name } of [...old.attributes]) if (!fresh.hasAttribute(name)) old.removeAttribute(name);
    const before = [...old.childNodes];
    const after = [...fresh.childNodes];
    after.forEach((child, i) => (i < before.length ? morph(before[i], child) : old.append(child)));
    for (const child of before.slice(after.length)) child.remove();
    return old;
  }

  // Keeps a container's children as the items say, in order, making a
  // node again only where its item's key or signature changed. What goes
  // is removed first, so that the nodes after it stay where they are: a
  // node moved is styled and laid out anew, as one made is.
  function reconcile(container, cache, items) {
    const keep = new Set(items.map((item) => item.key));
    for (const [key, entry] of cache) {
      if (!keep.has(key)) {
        entry.node.remove();
        cache.delete(key);
      }
    }
    let at = container.firstChild;
    for (const { key, sig, make } of items) {
      let entry = cache.get(key);
      if (!entry) {
        entry = { sig, node: make() };
        cache.set(key, entry);
      } else if (entry.sig !== sig) {
        const node = morph(entry.node, make());
        if (at === entry.node) at = node;
        entry.sig = sig;
        entry.node = node;
      }
      if (entry.node !== at) container.insertBefore(entry.node, at);
      at = entry.node.nextSibling;
    }
  }

  Object.assign(exports, { $, svgNS, el, code, withCode, setText, button, pick, pane, morph, reconcile });
})((globalThis.Explorer ??= {}).dom = {});
