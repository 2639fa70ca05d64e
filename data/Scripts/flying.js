/*
 * flying.js - keeps the menu layer (the element with id "Larkspire") in view
 * while the page scrolls. The layer glides back to its place, measured from
 * the top of the window, instead of jumping.
 */
(function (window, document) {
    "use strict";

    var ELEMENT_ID = "Larkspire";
    var EASING = 0.2;   // share of the remaining distance covered per frame

    function start() {
        var layer = document.getElementById(ELEMENT_ID);
        if (!layer) return;
        var style = window.getComputedStyle(layer);
        if (style.position !== "absolute" && style.position !== "fixed") layer.style.position = "absolute";
        // The offset the page gave the layer is kept relative to the window's top.
        var home = parseInt(style.top, 10);
        if (isNaN(home)) home = layer.offsetTop;
        var current = home;
        var scheduled = false;

        function scrollTop() {
            return window.pageYOffset || document.documentElement.scrollTop || document.body.scrollTop || 0;
        }

        function step() {
            var target = home + scrollTop();
            var distance = target - current;
            if (Math.abs(distance) < 0.5) {
                current = target;
                scheduled = false;
            } else {
                current += distance * EASING;
                window.requestAnimationFrame(step);
            }
            layer.style.top = Math.round(current) + "px";
        }

        function follow() {
            if (scheduled) return;
            scheduled = true;
            window.requestAnimationFrame(step);
        }

        window.addEventListener("scroll", follow, { passive: true });
        window.addEventListener("resize", follow);
        follow();
    }

    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
    else start();
})(window, document);
