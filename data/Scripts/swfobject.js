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

    // Resolves with the note when the movie is one of our menu players: its note names
    // one, and the movie is still the one the note was written for (same size); else null.
    function ourMovieNote(swf) {
        var marker = markerUrl(swf);
        if (!marker || typeof window.fetch !== "function") return Promise.resolve(null);
        var note = window.fetch(marker, { cache: "no-cache" }).then(function (r) {
            return r.ok ? r.json() : null;
        });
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

    // The options handed to Ruffle's load().
    SWFObject.prototype.ruffleOptions = function () {
        var p = this.params;
        var wmode = (p.wmode || "window").toLowerCase();
        var options = {
            url: this.swf,
            parameters: this.variables,
            // The movies report to the page through ExternalInterface.
            allowScriptAccess: true,
            allowNetworking: "all",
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
            openUrlMode: "allow",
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
            return Promise.all([loadRuffle(), prepareFonts()]).then(function (loaded) {
                var ruffle = loaded[0];
                var player = ruffle.createPlayer();
                if (self.id) player.id = self.id;
                player.style.width = "100%";
                player.style.height = "100%";
                player.style.display = "block";
                quietPlayer(player);
                player.addEventListener("loadedmetadata", reveal);
                player.addEventListener("loadeddata", reveal);
                box.setAttribute("data-larkspire-runtime", "flash");
                box.appendChild(player);
                if (box.parentNode !== element) element.appendChild(box);
                self.player = player;
                var api = typeof player.ruffle === "function" ? player.ruffle() : player;
                return api.load(self.ruffleOptions());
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

    window.SWFObject = SWFObject;
})(window, document);
