/*
 * swfobject.js - embeds a Flash menu movie in a page.
 *
 *   var so = new SWFObject("menu.swf", "menu", "600", "80", "8", "#000000");
 *   so.addParam("wmode", "transparent");
 *   so.addVariable("page_code", "1_2");
 *   so.write("Larkspire");
 *
 * When the movie is one of Larkspire's own menu players (the note
 * "menu_html5.json" lies beside "menu.swf" and matches it), the menu is drawn
 * by larkspire-menu.js, found beside this script, with the page's own elements:
 * real links, keyboard use, no plug-in. Any other movie, a menu the script
 * cannot draw, or "flash=1" in the page address plays the movie with Ruffle, a
 * Flash Player written in WebAssembly, found at "ruffle/ruffle.js" relative to
 * the page. Set window.LARKSPIRE_RUFFLE_URL before this script runs to load it
 * from elsewhere, window.LARKSPIRE_MENU_URL for the menu script, and
 * window.LARKSPIRE_RUNTIME = "flash" or "html5" (or "flash=1" / "html5=1" in
 * the page address) to force one of the two.
 *
 * A movie plays with script access only when it is one of our players, checked
 * by its SHA-256 against the note that publishing wrote beside it, and nothing
 * among its media could run code of its own; any other movie plays with script
 * access and navigation off.
 *
 * The element's own content (the "upgrade your Flash Player" text) stays until
 * the player has actually started, so a page whose player cannot start still
 * tells the visitor something useful.
 */
(function (window, document) {
    "use strict";

    var rufflePromise = null;
    var menuPromise = null;
    var OUR_PLAYERS = ["HorClassic", "SlideDown", "MacHorSlider", "Accrodion"];

    // The folder this script came from: the menu script lies beside it.
    var scriptFolder = (function () {
        var current = document.currentScript;
        var src = current && current.src ? String(current.src) : "";
        return src.replace(/[?#].*$/, "").replace(/[^\/]*$/, "");
    })();

    function menuScriptUrl() {
        return window.LARKSPIRE_MENU_URL || scriptFolder + "larkspire-menu.js";
    }

    // "flash", "html5" or "" (decide by the movie).
    function forcedRuntime() {
        var chosen = window.LARKSPIRE_RUNTIME;
        if (chosen === "flash" || chosen === "html5") return chosen;
        var query = window.location && window.location.search ? window.location.search : "";
        if (/[?&]flash=1(&|$)/.test(query)) return "flash";
        if (/[?&]html5=1(&|$)/.test(query)) return "html5";
        return "";
    }

    // The note beside a movie "x.swf" is "x_html5.json"; null for other names.
    function markerUrl(swf) {
        var path = String(swf).replace(/[?#].*$/, "");
        return /\.swf$/i.test(path) ? path.replace(/\.swf$/i, "_html5.json") : null;
    }

    // Resolves with the note beside the movie (an object), or null.
    function fetchNote(swf) {
        var marker = markerUrl(swf);
        if (!marker || typeof window.fetch !== "function") return Promise.resolve(null);
        return window.fetch(marker, { cache: "no-cache" }).then(function (r) {
            return r.ok ? r.json() : null;
        }).then(function (n) { return n && typeof n === "object" ? n : null; }, function () { return null; });
    }

    // Resolves with the note when the movie is one of our menu players: its note names
    // one, and the movie is still the one the note was written for (same size); else null.
    // Enough to let the page draw the menu, which runs nothing of the movie.
    function ourMovieNote(swf) {
        if (typeof window.fetch !== "function") return Promise.resolve(null);
        var note = fetchNote(swf);
        var size = window.fetch(swf, { method: "HEAD", cache: "no-cache" }).then(function (r) {
            if (!r.ok) return -1;
            var length = r.headers.get("content-length");
            return length === null ? null : parseInt(length, 10);
        });
        return Promise.all([note, size]).then(function (got) {
            var n = got[0];
            if (!n || OUR_PLAYERS.indexOf(n.player) < 0 || typeof n.bytes !== "number") return null;
            return got[1] === null || got[1] === n.bytes ? n : null;
        }, function () { return null; });
    }

    // SHA-256 of an ArrayBuffer as lower-case hex. The browser's own where it offers
    // one (secure pages only), else this small one: plain http:// sites need it too.
    function sha256Hex(buffer) {
        var subtle = window.crypto && window.crypto.subtle;
        if (subtle && window.isSecureContext) {
            return subtle.digest("SHA-256", buffer).then(hex);
        }
        return Promise.resolve(hex(sha256(new Uint8Array(buffer))));
    }

    function hex(buffer) {
        var bytes = new Uint8Array(buffer), out = "";
        for (var i = 0; i < bytes.length; i++) out += (bytes[i] < 16 ? "0" : "") + bytes[i].toString(16);
        return out;
    }

    var SHA_K = [0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2];

    // SHA-256 (FIPS 180-4) of a byte array; the digest as 32 bytes.
    function sha256(bytes) {
        var total = bytes.length, blocks = Math.ceil((total + 9) / 64);
        var data = new Uint8Array(blocks * 64);
        data.set(bytes);
        data[total] = 0x80;
        var bits = total * 8, view = new DataView(data.buffer);
        view.setUint32(data.length - 8, Math.floor(bits / 0x100000000));
        view.setUint32(data.length - 4, bits >>> 0);
        var h = [0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19];
        var w = new Array(64);
        function rotr(x, n) { return (x >>> n) | (x << (32 - n)); }
        for (var b = 0; b < blocks; b++) {
            for (var i = 0; i < 16; i++) w[i] = view.getUint32(b * 64 + i * 4);
            for (i = 16; i < 64; i++) {
                var s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >>> 3);
                var s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >>> 10);
                w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;
            }
            var a = h[0], c1 = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
            for (i = 0; i < 64; i++) {
                var t1 = (k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + SHA_K[i] + w[i]) | 0;
                var t2 = ((rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & c1) ^ (a & c) ^ (c1 & c))) | 0;
                k = g; g = f; f = e; e = (d + t1) | 0; d = c; c = c1; c1 = a; a = (t1 + t2) | 0;
            }
            h[0] = (h[0] + a) | 0; h[1] = (h[1] + c1) | 0; h[2] = (h[2] + c) | 0; h[3] = (h[3] + d) | 0;
            h[4] = (h[4] + e) | 0; h[5] = (h[5] + f) | 0; h[6] = (h[6] + g) | 0; h[7] = (h[7] + k) | 0;
        }
        var out = new Uint8Array(32), outView = new DataView(out.buffer);
        for (i = 0; i < 8; i++) outView.setUint32(i * 4, h[i] >>> 0);
        return out;
    }

    // How much the movie may do in the page. Only one of our players, recognised by its
    // content (the SHA-256 its note gives, written by the publish that checked it
    // against the installation), may reach the page's script, and only when the note
    // says no movie among its media runs code of its own ("scriptable"): a clip the
    // player loads shares its access. Our player with such media still opens its
    // links; any other movie gets neither script nor navigation.
    //   "script": script access and networking; "links": networking only; "none".
    function movieAccess(swf, knownNote) {
        var noteReady = knownNote ? Promise.resolve(knownNote) : fetchNote(swf);
        return noteReady.then(function (note) {
            if (!note || OUR_PLAYERS.indexOf(note.player) < 0 || typeof note.sha256 !== "string" ||
                typeof window.fetch !== "function") return "none";
            return window.fetch(swf, { cache: "no-cache" }).then(function (r) {
                return r.ok ? r.arrayBuffer() : null;
            }).then(function (bytes) {
                return bytes ? sha256Hex(bytes) : "";
            }).then(function (digest) {
                if (digest !== note.sha256.toLowerCase()) return "none";
                return note.scriptable === true ? "script" : "links";
            });
        }).then(null, function () { return "none"; });
    }

    // Loads larkspire-menu.js once per page; resolves with its API.
    function loadMenuScript() {
        if (menuPromise) return menuPromise;
        menuPromise = new Promise(function (resolve, reject) {
            if (window.LarkspireMenu && typeof window.LarkspireMenu.render === "function") {
                resolve(window.LarkspireMenu);
                return;
            }
            var script = document.createElement("script");
            script.src = menuScriptUrl();
            script.onload = function () {
                if (window.LarkspireMenu && typeof window.LarkspireMenu.render === "function") resolve(window.LarkspireMenu);
                else reject(new Error("larkspire-menu.js did not define LarkspireMenu"));
            };
            script.onerror = function () { reject(new Error("cannot load " + script.src)); };
            (document.head || document.documentElement).appendChild(script);
        });
        return menuPromise;
    }

    function ruffleUrl() {
        return window.LARKSPIRE_RUFFLE_URL || "ruffle/ruffle.js";
    }

    // Loads ruffle.js once per page; resolves with the Ruffle API.
    function loadRuffle() {
        if (rufflePromise) return rufflePromise;
        rufflePromise = new Promise(function (resolve, reject) {
            if (window.RufflePlayer && typeof window.RufflePlayer.newest === "function") {
                resolve(window.RufflePlayer.newest());
                return;
            }
            window.RufflePlayer = window.RufflePlayer || {};
            // Our pages create their players themselves: no rewriting of other
            // <object>/<embed> tags on the page.
            window.RufflePlayer.config = window.RufflePlayer.config || {};
            window.RufflePlayer.config.polyfills = false;
            var script = document.createElement("script");
            script.src = ruffleUrl();
            script.onload = function () {
                if (window.RufflePlayer && typeof window.RufflePlayer.newest === "function")
                    resolve(window.RufflePlayer.newest());
                else
                    reject(new Error("ruffle.js did not define RufflePlayer"));
            };
            script.onerror = function () { reject(new Error("cannot load " + script.src)); };
            (document.head || document.documentElement).appendChild(script);
        });
        return rufflePromise;
    }

    // Browsers refuse fetch() of file:// addresses, and Ruffle fetches its
    // WebAssembly that way: resolve false when that is the case.
    function canFetchBeside() {
        if (window.location.protocol !== "file:") return Promise.resolve(true);
        if (typeof window.fetch !== "function") return Promise.resolve(false);
        return window.fetch(ruffleUrl()).then(function () { return true; }, function () { return false; });
    }

    // Ruffle draws device fonts through the browser's canvas, by the name the
    // movie asks for. Menus are mostly made with the Windows web fonts; where
    // one is missing the browser would fall back to its default serif face.
    // These faces point each name at the font itself or a close local match.
    var FONT_ALIASES = {
        "Verdana": ["Verdana", "DejaVu Sans", "Bitstream Vera Sans"],
        "Tahoma": ["Tahoma", "DejaVu Sans"],
        "Trebuchet MS": ["Trebuchet MS", "DejaVu Sans"],
        "Arial": ["Arial", "Liberation Sans", "Arimo", "Helvetica"],
        "Helvetica": ["Helvetica", "Arial", "Liberation Sans", "Arimo"],
        "Times New Roman": ["Times New Roman", "Liberation Serif", "Tinos", "DejaVu Serif"],
        "Georgia": ["Georgia", "DejaVu Serif"],
        "Courier New": ["Courier New", "Liberation Mono", "Cousine", "DejaVu Sans Mono"]
    };
    var fontsReady = null;

    function prepareFonts() {
        if (fontsReady) return fontsReady;
        var css = "";
        var loads = [];
        Object.keys(FONT_ALIASES).forEach(function (family) {
            var names = FONT_ALIASES[family];
            [["normal", ""], ["bold", " Bold"]].forEach(function (weight) {
                var sources = names.map(function (n) { return "local(\"" + n + weight[1] + "\")"; });
                if (weight[0] === "normal")
                    sources = sources.concat(names.map(function (n) { return "local(\"" + n + " Regular\")"; }));
                css += "@font-face{font-family:\"" + family + "\";font-weight:" + weight[0] +
                       ";src:" + sources.join(",") + ";}\n";
                loads.push(weight[0] + " 12px \"" + family + "\"");
            });
        });
        var style = document.createElement("style");
        style.setAttribute("data-larkspire", "fonts");
        style.textContent = css;
        (document.head || document.documentElement).appendChild(style);
        if (!document.fonts || typeof document.fonts.load !== "function") {
            fontsReady = Promise.resolve();
        } else {
            // Local faces load quickly; never hold the menu back for long.
            var all = Promise.all(loads.map(function (f) {
                return document.fonts.load(f).catch(function () {});
            }));
            fontsReady = Promise.race([all, new Promise(function (r) { setTimeout(r, 1500); })]);
        }
        return fontsReady;
    }

    function parseSize(value) {
        var text = String(value);
        if (/^\d+$/.test(text)) return text + "px";
        return text;
    }

    // Flash colour "#rrggbb" (or "rrggbb") -> "#RRGGBB"; null when invalid.
    function parseColour(value) {
        var m = /^#?([0-9a-fA-F]{6})$/.exec(String(value || ""));
        return m ? "#" + m[1].toUpperCase() : null;
    }

    function SWFObject(swf, id, width, height, version, background) {
        this.swf = String(swf);
        this.id = String(id || "");
        this.width = String(width);
        this.height = String(height);
        this.version = String(version || "");
        this.background = parseColour(background);
        this.params = {};
        this.variables = {};
        this.player = null;
    }

    SWFObject.prototype.addParam = function (name, value) {
        this.params[String(name).toLowerCase()] = String(value);
    };

    SWFObject.prototype.getParam = function (name) {
        return this.params[String(name).toLowerCase()];
    };

    SWFObject.prototype.addVariable = function (name, value) {
        this.variables[String(name)] = String(value);
    };

    SWFObject.prototype.getVariable = function (name) {
        return this.variables[String(name)];
    };

    // The options handed to Ruffle's load(); `access` as movieAccess() gives it.
    SWFObject.prototype.ruffleOptions = function (access) {
        var p = this.params;
        var wmode = (p.wmode || "window").toLowerCase();
        var options = {
            url: this.swf,
            parameters: this.variables,
            // Our players report to the page through ExternalInterface; nothing else may.
            allowScriptAccess: access === "script",
            allowNetworking: access === "none" ? "internal" : "all",
            autoplay: "on",
            unmuteOverlay: "hidden",
            splashScreen: false,
            preloader: false,
            letterbox: "off",
            warnOnUnsupportedContent: false,
            showSwfDownload: false,
            upgradeToHttps: false,
            contextMenu: "on",
            menu: true,
            openUrlMode: access === "none" ? "deny" : "allow",
            logLevel: "error",
            // Device fonts drawn by the browser look like the system's fonts,
            // not like Ruffle's built-in sans.
            deviceFontRenderer: "canvas",
            wmode: wmode,
            scale: (p.scale || "showAll").toLowerCase(),
            forceScale: false,
            salign: (p.salign || "").toUpperCase(),
            forceAlign: false
        };
        if (p.quality) options.quality = p.quality.toLowerCase();
        if (p.base) options.base = p.base;
        if (p.allowfullscreen) options.allowFullscreen = p.allowfullscreen === "true";
        if (wmode === "transparent") {
            options.backgroundColor = null;
        } else {
            var colour = parseColour(p.bgcolor) || this.background;
            if (colour) options.backgroundColor = colour;
        }
        return options;
    };

    // The options handed to the menu script.
    SWFObject.prototype.menuOptions = function () {
        var p = this.params;
        var wmode = (p.wmode || "window").toLowerCase();
        return {
            swf: this.swf,
            id: this.id,
            variables: this.variables,
            width: parseInt(this.width, 10) || 0,
            height: parseInt(this.height, 10) || 0,
            background: wmode === "transparent" ? null : (parseColour(p.bgcolor) || this.background),
            // The note already read (it may give the pictures' sizes); the menu reads it itself when absent.
            note: this.note || null
        };
    };

    // On machines without a graphics card Ruffle covers the movie with a notice
    // about hardware acceleration on the first mouse-over. A navigation menu
    // must stay usable, so that notice is never shown.
    function quietPlayer(player) {
        var root = player.shadowRoot;
        if (!root) return;
        var style = document.createElement("style");
        style.textContent = "#hardware-acceleration-modal{display:none !important}";
        root.appendChild(style);
    }

    function showFallbackNote(element, text) {
        var note = document.createElement("p");
        note.className = "larkspire-note";
        note.appendChild(document.createTextNode(text));
        element.appendChild(note);
    }

    // Puts the player into the element with id elementId (or the element itself).
    // Returns false when there is no such element, else true: the player is then
    // created in the background, and the element's fallback content is removed
    // only once the movie has started loading.
    SWFObject.prototype.write = function (elementId) {
        var element = typeof elementId === "string" ? document.getElementById(elementId) : elementId;
        if (!element) return false;
        var self = this;
        var fallback = Array.prototype.slice.call(element.childNodes);

        // The box of the movie, kept invisible until the player runs.
        var box = document.createElement("div");
        box.style.width = parseSize(this.width);
        box.style.height = parseSize(this.height);
        box.style.visibility = "hidden";
        box.style.position = "absolute";
        box.style.left = "-10000px";
        box.style.top = "0";

        function reveal() {
            if (box.style.visibility === "visible") return;
            fallback.forEach(function (node) {
                if (node.parentNode === element) element.removeChild(node);
            });
            box.style.position = "";
            box.style.left = "";
            box.style.visibility = "visible";
        }

        function startRuffle() {
            self.runtime = "flash";
            return Promise.all([loadRuffle(), prepareFonts(), movieAccess(self.swf, self.note)]).then(function (loaded) {
                var ruffle = loaded[0];
                var access = loaded[2];
                var player = ruffle.createPlayer();
                if (self.id) player.id = self.id;
                player.style.width = "100%";
                player.style.height = "100%";
                player.style.display = "block";
                quietPlayer(player);
                player.addEventListener("loadedmetadata", reveal);
                player.addEventListener("loadeddata", reveal);
                box.setAttribute("data-larkspire-runtime", "flash");
                box.setAttribute("data-larkspire-access", access);
                box.appendChild(player);
                if (box.parentNode !== element) element.appendChild(box);
                self.player = player;
                var api = typeof player.ruffle === "function" ? player.ruffle() : player;
                return api.load(self.ruffleOptions(access));
            });
        }

        // Our own menu drawn with the page's elements; on any failure the movie plays instead,
        // unless the page asked for this rendering only.
        function startMenu(forced) {
            self.runtime = "html5";
            box.setAttribute("data-larkspire-runtime", "html5");
            element.appendChild(box);
            return Promise.all([loadMenuScript(), prepareFonts()]).then(function (loaded) {
                return loaded[0].render(box, self.menuOptions());
            }).then(function (menu) {
                self.menu = menu;
                reveal();
            }, function (error) {
                while (box.firstChild) box.removeChild(box.firstChild);
                if (forced) throw error instanceof Error ? error : new Error(String(error));
                return startRuffle();
            });
        }

        canFetchBeside().then(function (ok) {
            if (!ok) {
                showFallbackNote(element,
                    "This page was opened as a local file, where the browser does not let the " +
                    "Flash menu player start. Open it through a web server instead " +
                    "(for example: larkspire-cli serve FOLDER, then the address it prints).");
                return;
            }
            var forced = forcedRuntime();
            if (forced === "flash") return startRuffle();
            if (forced === "html5") return startMenu(true);
            return ourMovieNote(self.swf).then(function (note) {
                self.note = note;
                return note ? startMenu(false) : startRuffle();
            });
        }).catch(function (error) {
            if (box.parentNode === element) element.removeChild(box);
            showFallbackNote(element, "The Flash menu player could not start: " + error.message);
        });
        return true;
    };

    // What a page lets the movie `swf` do ("script", "links" or "none"), as SWFObject decides it.
    SWFObject.movieAccess = function (swf) { return movieAccess(String(swf)); };

    window.SWFObject = SWFObject;
})(window, document);
