// Checks of the menu model's behaviour (motion, effect curves, snow, colours), run with
// haxe --interp: what both the movies and the page runtime draw.
class ModelTests {
    static var failures = 0;
    static var checks = 0;

    static function check(ok:Bool, what:String):Void {
        checks++;
        if (!ok) { failures++; Sys.println("FAIL: " + what); }
    }

    static function near(got:Float, want:Float, what:String, tolerance = 1e-9):Void {
        check(Math.abs(got - want) <= tolerance, what + ": got " + got + ", want " + want);
    }

    static function main() {
        accordionMotion();
        roomBeside();
        slideMotion();
        macGlide();
        itemLayout();
        accordionLook();
        effectGroups();
        effectPoses();
        effectStagger();
        snow();
        colours();
        Sys.println(checks + " checks, " + failures + " failed");
        Sys.exit(failures == 0 ? 0 : 1);
    }

    // Runs the motion from `from` to `to` and gives the values of every frame, up to 600.
    static function run(m:AccMotion, from:Float, to:Float):Array<Float> {
        var state = {v: 0.0};
        var out = [];
        var v = from;
        while (out.length < 600 && (v != to || state.v != 0)) {
            v = m.step(v, to, state);
            out.push(v);
        }
        return out;
    }

    static function accordionMotion():Void {
        // type, speed, direction: frames to arrive, value after the first frame, highest
        // and lowest value on the way (the spring overshoots a little, never below closed).
        var cases:Array<Array<Dynamic>> = [
            ["none", 10.0, 1.0, 1, 1.0, 1.0, 1.0],
            ["linear", 10.0, 1.0, 8, 0.125, 1.0, 0.125],
            ["LINEAR", 10.0, 0.0, 8, 0.875, 0.875, 0.0],
            ["linear", 0.0, 1.0, 8, 0.125, 1.0, 0.125],   // no speed set: as 10
            ["linear", -5.0, 1.0, 8, 0.125, 1.0, 0.125],
            ["linear", 400.0, 1.0, 2, 0.5, 1.0, 0.5],     // at most the whole way per frame
            ["linear", 0.4, 1.0, 50, 0.02, 1.0, 0.02],    // at least 4 % of it
            ["simple", 40.0, 1.0, 1, 1.0, 1.0, 1.0],
            ["simple", 10.0, 1.0, 22, 0.25, 1.0, 0.25],   // 0.75^22 < 0.002: snaps
            ["simple", 10.0, 0.0, 22, 0.75, 0.75, 0.0],
            ["", 0.4, 1.0, 153, 0.04, 1.0, 0.04],
        ];
        for (c in cases) {
            var what = "motion '" + c[0] + "' at " + c[1] + " to " + c[2];
            var to:Float = c[2];
            var frames = run(new AccMotion(c[0], c[1]), 1 - to, to);
            check(frames.length == c[3], what + ": " + frames.length + " frames, want " + c[3]);
            near(frames[0], c[4], what + ": first frame");
            near(Lambda.fold(frames, Math.max, -1e9), c[5], what + ": highest");
            near(Lambda.fold(frames, Math.min, 1e9), c[6], what + ": lowest");
            // Easing and linear motion never turn back.
            var monotonic = true;
            for (i in 1...frames.length) if ((frames[i] - frames[i - 1]) * (to - (1 - to)) < 0) monotonic = false;
            check(monotonic, what + ": moves one way");
        }
        // A spring of any speed overshoots the open end by 5 % at most, never goes below
        // closed, and comes to rest exactly at its target (or it would run for ever).
        for (type in ["elastic", "bounce", "Spring"]) for (speed in [0.4, 10.0, 40.0, 400.0]) for (to in [0.0, 1.0]) {
            var what = "motion '" + type + "' at " + speed + " to " + to;
            var frames = run(new AccMotion(type, speed), 1 - to, to);
            check(frames.length < 600, what + ": comes to rest (" + frames.length + " frames)");
            check(frames[frames.length - 1] == to, what + ": ends at the target");
            check(Lambda.fold(frames, Math.max, -1e9) <= 1.05, what + ": overshoots 5 % at most");
            check(Lambda.fold(frames, Math.min, 1e9) >= 0, what + ": never below closed");
        }
        var overshoot = Lambda.fold(run(new AccMotion("elastic", 10), 0, 1), Math.max, -1e9);
        check(overshoot > 1, "a spring at speed 10 bounces past the open end: highest " + overshoot);
    }

    static function roomBeside():Void {
        var cases:Array<Array<Float>> = [[0, 1], [0.3, 0.7], [1, 0], [1.04, 0], [-0.1, 1]];
        for (c in cases) near(AccMotion.roomBeside(c[0]), c[1], "room beside a panel opened to " + c[0]);
    }

    static function slideMotion():Void {
        // base_speed, accel_coef, from, to: the heights shown frame by frame until it stops.
        var cases:Array<Array<Dynamic>> = [
            [10.0, 1.5, 0.0, 100.0, [10.0, 25, 47.5, 81.25, 100]],
            [10.0, 0.0, 0.0, 35.0, [10.0, 20, 30, 35]],      // no acceleration set: steady
            [10.0, 2.0, 100.0, 0.0, [90.0, 70, 30, 0]],      // shutting speeds up the same way
            [0.0, 2.0, 0.0, 80.0, [80.0]],                   // no speed: at once
            [-3.0, 2.0, 80.0, 0.0, [0.0]],
            [10.0, 1.5, 40.0, 40.0, []],                     // already there: nothing moves
        ];
        for (c in cases) {
            var what = "slide at " + c[0] + " x" + c[1] + " from " + c[2] + " to " + c[3];
            var m = new SlideMotion(c[0], c[1]);
            var g = {shown: (c[2] : Float), speed: 0.0};
            var got = [];
            while (got.length < 100 && m.step(g, c[3])) got.push(g.shown);
            check(got.join(",") == (c[4] : Array<Float>).join(","), what + ": " + got.join(",") + ", want " + c[4].join(","));
            check(g.speed == 0, what + ": at rest once there");
        }
    }

    static function macGlide():Void {
        // scroll, span from..to, area width, farthest scroll: the scroll that shows the span
        var reveals:Array<Array<Float>> = [
            [100, 150, 250, 300, 900, 100],   // already in view
            [100, 350, 450, 300, 900, 150],   // right of the area: its end at the right edge
            [100, 40, 90, 300, 900, 40],      // left of it: its start at the left edge
            [0, 200, 700, 300, 900, 200],     // wider than the area: its start
            [0, 950, 1250, 300, 900, 900],    // not past the end of the row
            [500, -20, 10, 300, 900, 0],      // nor before its start
            [0, 350, 450, 300, 0, 0],         // a row that fits does not scroll
        ];
        for (c in reveals)
            near(MacGlide.reveal(c[0], c[1], c[2], c[3], c[4]), c[5], "reveal " + c[1] + ".." + c[2] + " from scroll " + c[0]);
        near(MacGlide.centre(200, 300), 50, "a narrow row sits in the middle");
        near(MacGlide.centre(400, 300), 0, "a wide row starts at the left");
        // speed in pixels a frame: blur; none for a row that barely moves, at most 24
        var blurs:Array<Array<Float>> = [[0, 0], [1.5, 0], [2, 2.4], [10, 12], [500, 24]];
        for (c in blurs) near(MacGlide.blur(c[0]), c[1], "blur at " + c[0] + " px a frame");
        // An item grows in within a third of a second and shrinks away in a quarter, never past either end.
        var grows:Array<Array<Dynamic>> = [
            [0.0, false, 1 / 3, 1.0], [0.0, false, 1 / 6, 0.5], [0.9, false, 1.0, 1.0],
            [1.0, true, 0.25, 0.0], [1.0, true, 0.125, 0.5], [0.1, true, 1.0, 0.0],
        ];
        for (c in grows) near(MacGlide.grow(c[0], c[1], c[2]), c[3], "grow from " + c[0] + (c[1] ? " leaving" : "") + " for " + c[2] + " s");
    }

    static function itemLayout():Void {
        // align, fixed width, minimum width, content offset: width, height, label x and y, cut
        // (text 50 x 14, no icon or arrow, no caps, distances 10, height coefficient 1.4)
        var cases:Array<Array<Dynamic>> = [
            ["left", -1, 0, 0, 70, 20, 10, 3, false],
            ["left", 0, 0, 0, 70, 20, 10, 3, false],      // 0 is no fixed width, not an invisible item
            ["center", 200, 0, 0, 200, 20, 75, 3, false],
            ["Centre", 200, 0, 0, 200, 20, 75, 3, false],
            ["middle", 200, 0, 0, 200, 20, 75, 3, false],
            ["right", 200, 0, 0, 200, 20, 140, 3, false],
            ["right", 40, 0, 0, 40, 20, 10, 3, true],     // narrower than its text: cut, never pushed left
            ["center", -1, 150, 0, 150, 20, 50, 3, false],
            ["left", -1, 0, 4, 70, 20, 10, 7, false],
        ];
        for (c in cases) {
            var level = new HorSlideLevel();
            level.contentAlign = c[0];
            level.fixedWidth = c[1];
            level.contentOffsetY = c[3];
            var lay = new ItemLayout(level, {w: 50, h: 14}, null, null, 0, 0, c[2]);
            var what = "item aligned " + c[0] + ", fixed " + c[1] + ", at least " + c[2] + ", offset " + c[3];
            var got = [lay.width, lay.height, lay.labelX, lay.labelY];
            var want:Array<Float> = [c[4], c[5], c[6], c[7]];
            check(got.join(",") == want.join(","), what + ": box and label " + got.join(",") + ", want " + want.join(","));
            check(lay.clipped == c[8], what + ": cut " + lay.clipped);
        }
        // With an icon taller than the text, an arrow and side caps.
        var lay = new ItemLayout(new HorSlideLevel(), {w: 50, h: 14}, {w: 16, h: 24}, {w: 6, h: 10}, 5, 5, 0);
        var got = [lay.width, lay.height, lay.iconX, lay.iconY, lay.labelX, lay.labelY, lay.arrowX, lay.arrowY, lay.midWidth];
        check(got.join(",") == "122,28,15,2,41,7,101,9,112", "item with icon, arrow and caps: " + got.join(","));
        near(lay.capY(20, false), 4, "a side cap is centred");
        near(lay.capY(20, true), 0, "a stretched side cap starts at the top");
        // The drawn arrow and the plain bar without skin pictures.
        var arrows:Array<Array<Float>> = [[10, 7, 4.2], [4, 6, 3.6]];
        for (c in arrows) {
            var a = ItemLayout.drawnArrow(Std.int(c[0]));
            near(a.h, c[1], "drawn arrow height at font size " + c[0]);
            near(a.w, c[2], "drawn arrow width at font size " + c[0], 1e-6);
        }
        check(ItemLayout.plainBarColour(0xFFFFFF) == 0x4A5866, "a dark bar under white text");
        check(ItemLayout.plainBarColour(0x000080) == 0xEEEEEE, "a light bar under navy text");
    }

    static function panel(rect:String):AccNode {
        var xml = '<items><item><title_area><text>T</text><rect wh="20">' + rect + '</rect></title_area>'
            + '<main_area><html_field><text/></html_field></main_area></item></items>';
        return AccNode.readLevel(Xml.parse(xml).firstElement().firstElement(), null)[0];
    }

    static function accordionLook():Void {
        var coloured = panel('<color_and_alpha color_active="0xFFFFFF" color_not_active="0x000000" alpha_active="1" alpha_not_active="0.5"/>');
        var blurred = panel('<blur_and_alpha blur_xy_active="0" blur_xy_not_active="4" alpha_active="1" alpha_not_active="0.2"/>');
        // panel, how far open: colour, opacity, blur
        var cases:Array<Array<Dynamic>> = [
            [coloured, 0.0, 0x000000, 0.5, 0.0], [coloured, 0.5, 0x7F7F7F, 0.75, 0.0], [coloured, 1.0, 0xFFFFFF, 1.0, 0.0],
            [blurred, 0.0, 0xFFFFFF, 0.2, 4.0], [blurred, 0.5, 0xFFFFFF, 0.6, 2.0],
            [blurred, 0.8, 0xFFFFFF, 0.84, 0.0],   // under 1 the blur is dropped, not drawn faintly
        ];
        for (c in cases) {
            var n:AccNode = c[0];
            var what = (n.colourAndAlpha ? "coloured" : "blurred") + " title at " + c[1];
            check(AccLook.colour(n, c[1]) == c[2], what + ": colour " + StringTools.hex(AccLook.colour(n, c[1]), 6));
            near(AccLook.alpha(n, c[1]), c[3], what + ": opacity");
            near(AccLook.blur(n, c[1]), c[4], what + ": blur");
        }
        // A title with one picture keeps it; with two, the open one fades in over the closed one.
        near(AccLook.activePicture(false, 0.3), 1, "an only open picture stays");
        near(AccLook.inactivePicture(false, 0.3), 1, "an only closed picture stays");
        near(AccLook.activePicture(true, 0.3) + AccLook.inactivePicture(true, 0.3), 1, "two pictures cross-fade");
    }

    // Behaviour with every channel on: slide (1), linear fade (1), grow (1), swing in.
    static function behaviour():HorSlideBehaviour {
        var b = new HorSlideBehaviour();
        b.appearPos = b.disappearPos = 1;
        b.appearOpacity = b.disappearOpacity = 1;
        b.appearScale = b.disappearScale = 1;
        b.appearRotation = b.disappearRotation = 1;
        b.maxRotAmplitude = 30;
        b.evenOddSideDist = 10;
        return b;
    }

    static function effectGroups():Void {
        var off = new HorSlideBehaviour();
        off.disappearOpacity = 1;
        // behaviour, items, appearing, effects switched off: how many animate
        var cases:Array<Array<Dynamic>> = [
            [behaviour(), 3, true, false, 3],
            [behaviour(), 3, true, true, 0],
            [behaviour(), 0, true, false, 0],
            [off, 2, true, false, 0],      // every appear channel is off
            [off, 2, false, false, 2],     // the disappear fade is on
        ];
        for (c in cases) {
            var got = ItemEffect.group(c[0], c[1], c[2], c[3], false, 0, 1).length;
            check(got == c[4], "group of " + c[1] + (c[2] ? " appearing" : " disappearing")
                + (c[3] ? ", switched off" : "") + ": " + got + " effects, want " + c[4]);
        }
    }

    static function effectPoses():Void {
        var b = behaviour();
        var first = ItemEffect.group(b, 2, true, false, false, 0, 1)[0];
        var second = ItemEffect.group(b, 2, true, false, false, 0, 1)[1];
        second.at(0);
        // An appearing item starts away from its place, faded out, small and turned,
        // and ends in place as it is.
        check(!first.at(0), "not finished at the start");
        near(first.dy, -24, "starts 24 px before its place");
        near(second.dy, -34, "an odd item starts further (even_odd_side_dist)");
        near(first.alpha, 0, "starts faded out");
        near(first.scaleX, 0.2, "starts small");
        near(first.rotation, 30, "starts turned");
        near(second.rotation, -30, "an odd item turns the other way");
        near(first.dx, 0, "slides along its direction only");
        check(!first.at(0.5), "not finished half way");
        near(first.alpha, 0.5, "linear fade half way");
        near(first.scaleY, 0.6, "grown half way");
        near(first.dy, -24 * 0.125, "eases out: seven eighths of the way half way");
        check(first.at(1), "finished at the end of its time");
        for (v in [first.dx, first.dy, first.rotation]) near(v, 0, "in place at the end");
        for (v in [first.alpha, first.scaleX, first.scaleY]) near(v, 1, "as it is at the end");

        // Disappearing runs the other way.
        var out = ItemEffect.group(b, 1, false, false, false, 1, 0)[0];
        out.at(0);
        near(out.alpha, 1, "leaves from fully shown");
        near(out.dx, 0, "leaves from its place");
        check(out.at(1), "has left at the end of its time");
        near(out.alpha, 0, "gone at the end");
        near(out.dx, -24, "moved away at the end");

        // Fade in late, unfold vertically only.
        var late = new HorSlideBehaviour();
        late.appearOpacity = 2;
        late.appearScale = 2;
        var e = ItemEffect.group(late, 1, true, false, false, 0, 1)[0];
        e.at(0.5);
        near(e.alpha, 0.25, "a late fade is a quarter in half way");
        near(e.scaleX, 1, "unfolding keeps the width");
        near(e.scaleY, 0.5, "unfolding half way");
        e.at(0);
        check(e.scaleY > 0, "an unfolding item is never flattened to nothing");

        // A zero time still ends (no division by zero), at once.
        var quick = behaviour();
        quick.opacity.timeToAppear = 0;
        var q = ItemEffect.group(quick, 1, true, false, false, 0, 1)[0];
        q.at(0);
        check(q.alpha >= 0 && q.alpha <= 1, "a fade of no time has an opacity at its start: " + q.alpha);
        q.at(0.02);
        near(q.alpha, 1, "a fade of no time is done at once");

        // The spring overshoots its place and settles in it; switched off while appearing.
        var springy = behaviour();
        springy.flexCoef = 0.5;
        springy.decayCoef = 0.3;
        var sp = ItemEffect.group(springy, 1, true, false, true, 0, 1)[0];
        var passed = false;
        for (i in 1...100) { sp.at(i / 100); if (sp.dy > 0.01) passed = true; }
        check(passed, "with physics the item overshoots its place");
        sp.at(1);
        near(sp.dy, 0, "with physics the item ends in place");
        springy.noPhysicsWhileAppearing = true;
        var plain = ItemEffect.group(springy, 1, true, false, true, 0, 1)[0];
        var passedPlain = false;
        for (i in 1...100) { plain.at(i / 100); if (plain.dy > 0.01) passedPlain = true; }
        check(!passedPlain, "physics switched off while appearing: no overshoot");
    }

    static function effectStagger():Void {
        var b = new HorSlideBehaviour();
        b.appearOpacity = 1;
        b.opacity.maxTimeToWait = 2;
        b.opacity.waitMode = "by_order";
        // Items start in turn over max_time_to_wait: 0, 1 and 2 s for three items.
        var three = ItemEffect.group(b, 3, true, false, false, 0, 1);
        for (i in 0...3) near(three[i].channels[1].wait, i, "item " + i + " of 3 waits in turn");
        three[2].at(1.5);
        near(three[2].alpha, 0, "the last item has not started before its turn");
        three[0].at(0.5);
        near(three[0].alpha, 0.5, "the first item starts at once");
        // A single item has no one to wait for (and no division by zero).
        near(ItemEffect.group(b, 1, true, false, false, 0, 1)[0].channels[1].wait, 0, "a single item waits for nothing");
        b.opacity.waitMode = "random";
        for (e in ItemEffect.group(b, 20, true, false, false, 0, 1)) {
            var w = e.channels[1].wait;
            check(w >= 0 && w <= 2, "a random wait within max_time_to_wait: " + w);
        }
        // random_coef varies the times, by 90 % at the most.
        b.randomCoef = 5;
        for (e in ItemEffect.group(b, 20, true, false, false, 0, 1)) {
            var d = e.channels[1].dur;
            check(d >= 0.1 - 1e-9 && d <= 1.9 + 1e-9, "a varied time within 10 % and 190 %: " + d);
        }
    }

    static function snow():Void {
        // Sizes, and frame lengths in seconds (the runtimes pass at most 0.1).
        var cases:Array<Array<Float>> = [[800, 300, 1 / 30], [800, 300, 0.1], [250, 500, 0], [1, 1, 0.1], [0, 0, 0.05]];
        for (c in cases) {
            var w = c[0], h = c[1], dt = c[2];
            var what = "snow over " + w + "x" + h + " at " + dt + " s a frame";
            var field = new SnowField(w, h);
            check(field.flakes.length == SnowField.FLAKES, what + ": all flakes");
            var m = SnowField.MARGIN;
            var inside = true, wrapped = false, fell = 0.0;
            var startY = [for (f in field.flakes) f.y];
            for (frame in 0...900) {
                var before = [for (f in field.flakes) f.y];
                field.tick(dt);
                for (i in 0...field.flakes.length) {
                    var f = field.flakes[i];
                    if (f.x < -m || f.x > w + m || f.y < -m || f.y > h + m) inside = false;
                    if (f.y < before[i]) wrapped = true;
                    var a = SnowField.alpha(f);
                    if (!(a > 0 && a <= 1)) inside = false;
                }
            }
            check(inside, what + ": every flake stays on the menu (within the margin) and visible");
            if (dt > 0) check(wrapped, what + ": flakes that fall off come back at the top");
            else {
                var still = true;
                for (i in 0...field.flakes.length) if (field.flakes[i].y != startY[i]) still = false;
                check(still, what + ": nothing moves in no time");
            }
        }
    }

    static function colours():Void {
        var mixes:Array<Array<Dynamic>> = [
            [0x000000, 0xFFFFFF, 0.0, 0x000000], [0x000000, 0xFFFFFF, 1.0, 0xFFFFFF],
            [0x000000, 0xFFFFFF, 0.5, 0x7F7F7F], [0xFF0000, 0x0000FF, 0.5, 0x7F007F],
            [0x102030, 0xFFFFFF, -1.0, 0x102030], [0x102030, 0xFFFFFF, 2.0, 0xFFFFFF],
        ];
        for (c in mixes) {
            var got = ColourMath.mix(c[0], c[1], c[2]);
            check(got == c[3], "mix " + StringTools.hex(c[0], 6) + " to " + StringTools.hex(c[1], 6) + " at " + c[2]
                + ": got " + StringTools.hex(got, 6) + ", want " + StringTools.hex(c[3], 6));
        }
        var contrasts:Array<Array<Dynamic>> = [
            [0x000000, 0xFFFFFF, 21.0], [0xFFFFFF, 0x000000, 21.0], [0x336699, 0x336699, 1.0],
            [0x777777, 0xFFFFFF, 4.48], [0x0000FF, 0xFFFFFF, 8.59],
        ];
        for (c in contrasts)
            near(ColourMath.contrast(c[0], c[1]), c[2], "contrast " + StringTools.hex(c[0], 6) + " on " + StringTools.hex(c[1], 6), 0.01);
    }
}
