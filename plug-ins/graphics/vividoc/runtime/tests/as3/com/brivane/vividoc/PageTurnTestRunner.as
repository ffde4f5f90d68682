package com.brivane.vividoc {
import sparvel.display.MovieClip;
import sparvel.display.BitmapData;
import sparvel.events.Event;
import sparvel.utils.getQualifiedClassName;

// Runs inside the player: the page curl's geometry by its invariants and a few
// cases worked by hand, the turns' states and finishing rules on a clock the
// runner holds, then mangled documents and random pointer input, which must
// raise nothing and end every turn in time. Its last trace line is
// "N passed, N failed".
public class PageTurnTestRunner extends MovieClip {
  private static const kMangledDocuments:int = 200;
  private static const kRandomSequences:int = 60;
  private static const kScanChunk:int = 10;
  // The player's Sprite, as the harness maps the package (see RuntimeTestRunner).
  private static var playerDisplay:String = "sparvel.display";

  private var passed_:int = 0;
  private var failed_:int = 0;
  private var seed_:Number = 20261216;

  public function PageTurnTestRunner() {
    super();
    stop();
    BVSWFFile.testClock = 0;
    // One group a frame, so no script runs long enough for the player to stop it.
    groups_ = [checkFoldByHand, checkFoldInvariants, checkDurations, checkRegionsAndImpossibleDrags, checkTurnToPage,
               checkAutomaticTurns, checkPointerTurns, checkPagesWithoutClass];
    for (var i:int = 0; i < kMangledDocuments; i += kScanChunk) groups_.push(scanMangledDocuments);
    for (i = 0; i < kRandomSequences; i += kScanChunk) groups_.push(scanRandomInput);
    groups_.push(reportMangledAndRandom);
    addEventListener(Event.ENTER_FRAME, runNextGroup);
  }

  private var groups_:Array;
  private var mangledProblems_:Array = [];
  private var randomProblems_:Array = [];

  private function runNextGroup(event:Event):void {
    if (groups_.length == 0) return;
    var group:Function = groups_.shift();
    try {
      group();
    } catch (error:Error) {
      fail("uncaught " + error.message);
    }
    if (groups_.length == 0) {
      removeEventListener(Event.ENTER_FRAME, runNextGroup);
      trace(passed_ + " passed, " + failed_ + " failed");
    }
  }

  private function expect(condition:Boolean, what:String):void {
    if (condition) {
      passed_++;
    } else {
      failed_++;
      trace("failed: " + what);
    }
  }

  private function fail(what:String):void {
    failed_++;
    trace("failed: " + what);
  }

  private static function near(a:Number, b:Number, tolerance:Number = 1e-6):Boolean {
    return Math.abs(a - b) <= tolerance;
  }

  private static function same(v:com.brivane.vividoc.Vector, x:Number, y:Number, tolerance:Number = 1e-6):Boolean {
    return v != null && near(v.x, x, tolerance) && near(v.y, y, tolerance);
  }

  private static function show(v:com.brivane.vividoc.Vector):String {
    return v == null ? "none" : "(" + v.x + "," + v.y + ")";
  }

  private static function v(x:Number, y:Number):com.brivane.vividoc.Vector {
    return new com.brivane.vividoc.Vector(x, y);
  }

  // Frames of three pages made as the player's Sprite, unless named otherwise.
  private static function book(extra:String, frames:Array = null):ThreePageBook {
    if (frames == null) frames = ["Sprite", "Sprite", "Sprite"];
    var text:String = "<App><Frames ns='" + playerDisplay + "'>";
    for (var i:int = 0; i < frames.length; i++) text += "<Frame c='" + frames[i] + "'/>";
    text += "</Frames>" + extra + "</App>";
    var file:ThreePageBook = new ThreePageBook();
    file.configure(BVSWFFile.parseDocument(text));
    return file;
  }

  private static const kBook:String = "<Book grab='c' w='200' h='101' grabpct='10' tease='t'/>";

  // A movie of 200 by 101: page width 100, centre 100, right 199, height 100.
  private static function fold(p:com.brivane.vividoc.Vector, c:com.brivane.vividoc.Vector, forward:Boolean):Object {
    return BVSWFFile.foldGeometry(p, c, forward, 0, 0, 199, 100, 100, 100);
  }

  // --- geometry ----------------------------------------------------------

  private function checkFoldByHand():void {
    // The bottom-right corner drawn straight left by 50: a vertical fold at 175.
    var g:Object = fold(v(150, 100), v(200, 100), true);
    expect(same(g.t, 175, 0) && same(g.b, 175, 100), "vertical fold at 175: " + show(g.t) + " " + show(g.b));
    expect(same(g.tFlap, 151, 0) && same(g.bFlap, 151, 100), "flap's outer edge at 151: " + show(g.tFlap));
    expect(same(g.k, 151, 0), "flap picture anchored at 151: " + show(g.k));
    expect(near(g.s, 0.25), "shading factor " + g.s);
    // The same drag on a backward turn moves the anchor two page widths away
    // across the flap's edge.
    var back:Object = fold(v(50, 100), v(0, 100), false);
    expect(same(back.t, 25, 0) && same(back.tFlap, 50, 0), "mirrored fold at 25: " + show(back.t) + " " + show(back.tFlap));
    expect(same(back.k, 50 - 200, 0), "backward anchor " + show(back.k));
    expect(near(back.s, 0.25), "backward shading factor " + back.s);
    // Drawn up and left the fold is slanted; where it leaves the top beyond the
    // outer edge it ends on that edge, flap and fold ends together.
    var slanted:Object = fold(v(180, 90), v(200, 100), true);
    expect(same(slanted.t, slanted.tFlap.x, slanted.tFlap.y) && near(slanted.t.x, 199), "top end on the outer edge: " + show(slanted.t));
    expect(slanted.b.y == 100 && slanted.b.x > 180 && slanted.b.x < 199, "bottom end on the bottom: " + show(slanted.b));
    // The paper does not stretch: a point beyond the spine's reach is pulled back.
    var far:Object = fold(v(-300, 100), v(200, 100), true);
    expect(same(far.p, 0, 100), "pulled within the page: " + show(far.p));
    var stretched:Object = fold(v(20, 30), v(200, 100), true);
    expect(near(stretched.p.minus(v(100, 100)).length, v(200, 100).minus(v(100, 100)).length), "kept at the corner's distance from the spine");
    // A point on the corner draws the page flat.
    var still:Object = fold(v(0, 100), v(0, 100), false);
    expect(still.flap == null && still.revealed == null && still.flat.length == 4, "no fold at the corner");
  }

  private static function area(polygon:Array):Number {
    var sum:Number = 0;
    for (var i:int = 0; i < polygon.length; i++) {
      var a:com.brivane.vividoc.Vector = polygon[i];
      var b:com.brivane.vividoc.Vector = polygon[(i + 1) % polygon.length];
      sum += a.x * b.y - b.x * a.y;
    }
    return Math.abs(sum) / 2;
  }

  private static function mirroredCorner(g:Object, y:Number, outerX:Number):com.brivane.vividoc.Vector {
    return BVSWFFile.mirrored(v(outerX, y), g.m, g.p.minus(g.c).normalized());
  }

  private function checkFoldInvariants():void {
    const corners:Array = [[v(200, 100), true, 199], [v(200, 0), true, 199], [v(0, 100), false, 0], [v(0, 0), false, 0]];
    var bad:Array = [];
    for (var k:int = 0; k < corners.length; k++) {
      var c:com.brivane.vividoc.Vector = corners[k][0];
      for (var i:int = 0; i < 40; i++) {
        var p:com.brivane.vividoc.Vector = v(random(200), random(101));
        var g:Object = fold(p, c, corners[k][1]);
        if (g.flap == null) continue;
        var outerX:Number = corners[k][2];
        var ends:Array = [[g.t, g.tFlap, 0], [g.b, g.bFlap, 100]];
        for (var e:int = 0; e < 2; e++) {
          var end:com.brivane.vividoc.Vector = ends[e][0];
          if (!near(end.minus(g.p).length, end.minus(g.c).length, 1e-6)) bad.push("end off the bisector " + show(end));
          var corner:com.brivane.vividoc.Vector = mirroredCorner(g, ends[e][2], outerX);
          if (!same(ends[e][1], corner.x, corner.y) && !same(ends[e][1], end.x, end.y)) {
            bad.push("flap end " + show(ends[e][1]) + " is neither the mirrored corner nor the fold's end");
          }
        }
        var half:Number = Math.abs(outerX - 100) * 100;
        if (!near(area(g.flat) + area(g.revealed), half, 1e-4)) {
          bad.push("flat and revealed parts cover " + (area(g.flat) + area(g.revealed)) + " of " + half + " at " + show(p));
        }
      }
    }
    expect(bad.length == 0, "fold invariants: " + bad.slice(0, 3).join("; "));
    // The shading factor falls linearly with x for a forward turn and rises backwards.
    var s0:Number = fold(v(40, 100), v(200, 100), true).s;
    var s1:Number = fold(v(80, 100), v(200, 100), true).s;
    var s2:Number = fold(v(120, 100), v(200, 100), true).s;
    expect(near(s1 - s0, s2 - s1) && near(s1 - s0, -0.2), "forward shading is linear: " + [s0, s1, s2]);
    var b0:Number = fold(v(40, 100), v(0, 100), false).s;
    expect(near(b0, 0.2), "backward shading " + b0);
  }

  // --- settings and regions ---------------------------------------------

  private function checkDurations():void {
    const cases:Array = [[-5, 0], [NaN, 0], [Infinity, 0], [-Infinity, 0], [0, 0], [500, 500]];
    for (var i:int = 0; i < cases.length; i++) {
      expect(BVSWFFile.usableDuration(cases[i][0]) == cases[i][1], "duration " + cases[i][0]);
    }
  }

  private function checkRegionsAndImpossibleDrags():void {
    var file:ThreePageBook = book(kBook);
    // Grab size: 200 x 0.1 wide, 100 x 0.1 high.
    const regions:Array = [[5, 5, BVSWFFile.kTopLeft], [195, 5, BVSWFFile.kTopRight], [5, 95, BVSWFFile.kBottomLeft],
                           [195, 95, BVSWFFile.kBottomRight], [5, 50, BVSWFFile.kEdgeLeft], [195, 50, BVSWFFile.kEdgeRight],
                           [100, 95, 0], [25, 5, 0], [5, 89, BVSWFFile.kBottomLeft], [5, 88, BVSWFFile.kEdgeLeft],
                           [5, 100, BVSWFFile.kEdgeLeft], [-5, 5, 0], [205, 95, 0]];
    for (var i:int = 0; i < regions.length; i++) {
      expect(file.regionAt(regions[i][0], regions[i][1]) == regions[i][2],
             "region at " + regions[i][0] + "," + regions[i][1] + ": " + file.regionAt(regions[i][0], regions[i][1]));
    }
    const drags:Array = [[-1, -1, BVSWFFile.kTopLeft, true], [-1, 5, BVSWFFile.kTopLeft, false],
                         [200, -1, BVSWFFile.kTopRight, true], [200, -1, BVSWFFile.kTopLeft, false],
                         [-1, 101, BVSWFFile.kBottomLeft, true], [200, 101, BVSWFFile.kBottomRight, true],
                         [150, 101, BVSWFFile.kBottomRight, false], [200, 101, BVSWFFile.kEdgeRight, false]];
    for (i = 0; i < drags.length; i++) {
      expect(file.isImpossibleDrag(drags[i][0], drags[i][1], drags[i][2]) == drags[i][3],
             "impossible drag " + drags[i].join(" "));
    }
  }

  // --- turns ---------------------------------------------------------------

  // Steps the timer every 10 ms (or the given step) of the held clock until the
  // turn ends or the time runs out; answers the steps taken.
  private static function runTurn(file:BVSWFFile, limit:Number = 5000, step:Number = 10):int {
    var steps:int = 0;
    while (file.turnState != BVSWFFile.kStateNone && steps * step <= limit) {
      BVSWFFile.testClock += step;
      file.timerStep();
      steps++;
    }
    return steps;
  }

  private function checkTurnToPage():void {
    var file:ThreePageBook = book(kBook);
    file.turnToPage(1);
    expect(file.turnState == BVSWFFile.kStateNone && file.changes == 0, "turning to the current frame does nothing");
    var immediate:ThreePageBook = book(kBook + "<Transitions><none f='-1'/></Transitions>");
    immediate.turnToPage(2);
    expect(immediate.turnState == BVSWFFile.kStateNone && immediate.changes == 1, "none for every page is immediate");
    var own:ThreePageBook = book(kBook + "<Transitions><none f='-1'/><push f='2'/></Transitions>");
    own.turnToPage(2);
    expect(own.turnState == BVSWFFile.kStateAutoTurning && own.changes == 0, "the page's own transition before -1");
    own.finishTurn();
    expect(own.changes == 1, "finishing an automatic turn arrives");
    var still:ThreePageBook = book(kBook);
    still.turnToPage(2, false);
    expect(still.turnState == BVSWFFile.kStateNone && still.changes == 1, "no animation asked: at once");
    var unanimated:ThreePageBook = book("<Book animateturns='f'/>");
    unanimated.turnToPage(3);
    expect(unanimated.changes == 1, "turns not animated: at once");
    // A movie under a pixel wide or high starts no turn: an arrow changes the page at once, a corner nothing.
    const sizes:Array = [["0.5", "101"], ["200", "0.9"]];
    for (var i:int = 0; i < sizes.length; i++) {
      var flat:ThreePageBook = book("<Book grab='c' w='" + sizes[i][0] + "' h='" + sizes[i][1] + "'/>");
      expect(!flat.setUpFlip(flat.totalWidth, flat.pageHeight) && flat.turnState == BVSWFFile.kStateNone,
             "no turn from a corner of a movie " + sizes[i].join(" by "));
      flat.turnToPage(2);
      expect(flat.turnState == BVSWFFile.kStateNone && flat.changes == 1 && flat.currentFrame == 2,
             "a movie " + sizes[i].join(" by ") + " turns to page 2 at once");
    }
    var outside:ThreePageBook = book(kBook);
    outside.turnToPage(7);
    outside.turnToPage(-1);
    expect(outside.turnState == BVSWFFile.kStateNone && outside.changes == 0, "no turn beyond the frames");
  }

  private function checkAutomaticTurns():void {
    BVSWFFile.testClock = 1000;
    var push:ThreePageBook = book(kBook + "<Transitions><push f='-1' s='1000'/></Transitions>");
    push.turnToPage(2);
    push.timerStep();
    expect(push.turnProgress == 0 && push.turnState == BVSWFFile.kStateAutoTurning, "the first step starts the clock");
    BVSWFFile.testClock += 250;
    push.timerStep();
    expect(near(push.turnProgress, 0.25), "progress after a quarter " + push.turnProgress);
    BVSWFFile.testClock += 750;
    push.timerStep();
    expect(push.turnState == BVSWFFile.kStateNone && push.changes == 1, "a full duration arrives");

    const durations:Array = ["0", "-40", "NaN", "Infinity"];
    for (var i:int = 0; i < durations.length; i++) {
      var quick:ThreePageBook = book(kBook + "<Transitions><wipe f='-1'/></Transitions>");
      quick.transitionForPage(2).duration = Number(durations[i]);
      quick.turnToPage(2);
      quick.timerStep();
      expect(quick.turnState == BVSWFFile.kStateNone && quick.changes == 1, "duration " + durations[i] + " ends at the first step");
    }
    var zeroBook:ThreePageBook = book("<Book duration='0'/>");
    zeroBook.turnToPage(2);
    zeroBook.timerStep();
    expect(zeroBook.changes == 1, "a zero default duration curls at once");

    // Under auto-reverse a backward wipe from the left reveals the new page from
    // the right. The page shown is page 1's colour; page 2 is made from its class.
    var ours:String = getQualifiedClassName(ColourPageTwo).split("::")[0];
    var wipe:ThreePageBook = new ThreePageBook();
    wipe.configure(BVSWFFile.parseDocument("<App><Frames ns='" + ours + "'><Frame c='ColourPageOne'/>" +
        "<Frame c='ColourPageTwo'/><Frame c='ColourPageThree'/></Frames><Book w='200' h='101' autoreverse='t'/>" +
        "<Transitions><wipe f='-1' d='r' s='1000'/></Transitions></App>"));
    wipe.gotoAndStop(3);
    wipe.turnToPage(2);
    wipe.timerStep();
    BVSWFFile.testClock += 500;
    wipe.timerStep();
    var drawn:BitmapData = new BitmapData(200, 101, false, 0);
    drawn.draw(wipe.overlay);
    expect(drawn.getPixel(150, 50) == 0x33CC33 && drawn.getPixel(50, 50) == 0xCC3333,
           "reversed wipe: " + drawn.getPixel(50, 50) + " " + drawn.getPixel(150, 50));
    runTurn(wipe);
    expect(wipe.currentFrame == 2, "the reversed wipe arrives");

    // Without a transition the corner swings from the right along the bottom.
    var curl:ThreePageBook = book(kBook);
    curl.turnToPage(2);
    expect(curl.turnDuration == 1000 && curl.turnDirection == BVSWFFile.kForward, "curl takes the default duration");
    curl.timerStep();
    expect(same(curl.currentPoint, 200, 100), "the curl starts at the bottom right " + show(curl.currentPoint));
    BVSWFFile.testClock += 500;
    curl.timerStep();
    expect(same(curl.currentPoint, 100, 100 - 20, 1e-6), "halfway up and over the spine " + show(curl.currentPoint));
    expect(curl.hasCurrentPageBitmap && curl.hasTargetPageBitmap, "both pages drawn");
    expect(runTurn(curl) <= 51 && curl.changes == 1, "the curl arrives in time");
    // A curl transition runs the curl with its own duration.
    var curlTransition:ThreePageBook = book(kBook + "<Transitions><curl f='2' s='300'/></Transitions>");
    curlTransition.turnToPage(2);
    expect(curlTransition.turnDuration == 300, "curl's own duration");
    runTurn(curlTransition);
    expect(curlTransition.changes == 1, "curl transition arrives");
  }

  private function checkPointerTurns():void {
    // A click in the corner turns on its own.
    var click:ThreePageBook = book(kBook);
    click.pointerPressed(195, 95);
    expect(click.turnState == BVSWFFile.kStateTurning && click.dragState == BVSWFFile.kDragClick, "pressed in the corner");
    click.pointerDragged(198, 97);
    expect(click.dragState == BVSWFFile.kDragClick, "4 pixels are still a click");
    click.pointerReleased(198, 97);
    expect(click.turnState == BVSWFFile.kStateAutoTurning, "a click turns automatically");
    runTurn(click);
    expect(click.changes == 1, "the clicked turn arrives");

    const drags:Array = [[40, BVSWFFile.kStateCompleting, 1], [149, BVSWFFile.kStateCompleting, 1],
                         [150, BVSWFFile.kStateReverting, 0], [190, BVSWFFile.kStateReverting, 0]];
    for (var i:int = 0; i < drags.length; i++) {
      var drag:ThreePageBook = book(kBook);
      drag.pointerPressed(195, 95);
      drag.pointerDragged(drags[i][0], 90);
      expect(drag.dragState == BVSWFFile.kDragDragging, "dragged");
      drag.pointerReleased(drags[i][0], 90);
      expect(drag.turnState == drags[i][1], "released at " + drags[i][0] + ": state " + drag.turnState);
      runTurn(drag);
      expect(drag.turnState == BVSWFFile.kStateNone && drag.changes == drags[i][2],
             "released at " + drags[i][0] + ": " + drag.changes + " changes");
    }

    // Backwards from page 2, by the bottom-left corner: released right of half a
    // page width it completes.
    const backDrags:Array = [[60, BVSWFFile.kStateCompleting, 1], [50, BVSWFFile.kStateReverting, 2]];
    for (i = 0; i < backDrags.length; i++) {
      var back:ThreePageBook = book(kBook);
      back.gotoAndStop(2);
      back.pointerPressed(5, 95);
      back.pointerDragged(backDrags[i][0], 90);
      back.pointerReleased(backDrags[i][0], 90);
      expect(back.turnState == backDrags[i][1] && back.turnDirection == BVSWFFile.kBackward,
             "backward release at " + backDrags[i][0] + ": state " + back.turnState);
      runTurn(back);
      expect(back.currentFrame == backDrags[i][2], "backward release at " + backDrags[i][0] + ": frame " + back.currentFrame);
    }

    var impossible:ThreePageBook = book(kBook);
    impossible.pointerPressed(195, 5);
    impossible.pointerDragged(230, -20);
    impossible.pointerReleased(230, -20);
    expect(impossible.turnState == BVSWFFile.kStateNone && impossible.changes == 0, "released beyond the corner");

    // No turn to the left of the first page; no corner, no press.
    var first:ThreePageBook = book(kBook);
    first.pointerPressed(5, 95);
    first.pointerPressed(195, 50);
    expect(first.turnState == BVSWFFile.kStateNone, "no press at the first page's left or on an edge");
    first.pointerReleased(195, 50);
    expect(first.dragState == BVSWFFile.kDragNone, "a release without a press");

    var tease:ThreePageBook = book(kBook);
    tease.pointerOver(195, 95);
    expect(tease.turnState == BVSWFFile.kStateTeasing, "teasing at the corner");
    tease.pointerOver(192, 93);
    runTurn(tease, 100);
    expect(tease.turnState == BVSWFFile.kStateTeasing && same(tease.currentPoint, 192, 93, 0.5), "the tease follows " + show(tease.currentPoint));
    tease.pointerOver(100, 50);
    expect(tease.turnState == BVSWFFile.kStateAutoReverting, "leaving the corner reverts");
    runTurn(tease);
    expect(tease.turnState == BVSWFFile.kStateNone && tease.changes == 0, "the teased page stays");
    var teasePress:ThreePageBook = book(kBook);
    teasePress.pointerOver(195, 95);
    teasePress.pointerPressed(195, 95);
    teasePress.pointerReleased(195, 95);
    runTurn(teasePress);
    expect(teasePress.changes == 1, "a press while teasing turns");

    var untouchable:ThreePageBook = book("");
    untouchable.pointerOver(195, 95);
    untouchable.pointerPressed(195, 95);
    expect(untouchable.turnState == BVSWFFile.kStateNone, "grab location none ignores the corners");
    untouchable.goToNextFrame();
    runTurn(untouchable);
    expect(untouchable.changes == 1, "navigation still turns");
  }

  private function checkPagesWithoutClass():void {
    var missing:ThreePageBook = book(kBook + "<Transitions><push f='-1'/></Transitions>", ["Sprite", "NoSuchPage", "Sprite"]);
    missing.turnToPage(2);
    expect(!missing.hasTargetPageBitmap && missing.hasCurrentPageBitmap, "no bitmap of a page without class");
    missing.timerStep();
    expect(missing.turnState == BVSWFFile.kStateNone && missing.changes == 1, "a transition without pages ends at once");
    var curled:ThreePageBook = book(kBook, ["Sprite", "NoSuchPage", "Sprite"]);
    curled.turnToPage(2);
    BVSWFFile.testClock += 500;
    curled.timerStep();
    BVSWFFile.testClock += 100;
    curled.timerStep();
    expect(curled.turnState == BVSWFFile.kStateAutoTurning, "the curl goes on over the background colour");
    runTurn(curled);
    expect(curled.changes == 1, "and arrives");
  }

  // --- scans ---------------------------------------------------------------

  private function random(limit:int):int {
    seed_ = (seed_ * 16807) % 2147483647;
    return int(seed_ % limit);
  }

  private static const kNumbers:Array = ["-1", "0", "1", "2", "3", "7", "1e308", "-1e308", "NaN", "Infinity", "-Infinity",
                                         "0.5", "99999", "x", "", "2147483648", "-2147483649"];
  private static const kKinds:Array = ["blinds", "comb", "split", "iris", "fade", "dissolve", "wipe", "push", "cover",
                                       "uncover", "zoom", "none", "curl", "sparkle", "Blinds"];
  private static const kDirections:Array = ["r", "l", "u", "d", "rd", "ld", "ru", "lu", "q", "", "i", "o", "h", "v"];

  private function pick(list:Array):String {
    return list[random(list.length)];
  }

  private function mangledDocument():String {
    var text:String = "<Book grab='c' w='" + pick(kNumbers) + "' h='" + pick(kNumbers) + "' grabpct='" + pick(kNumbers) +
                      "' duration='" + pick(kNumbers) + "' tease='t' slopeatturn='t' slopeattease='t' autoreverse='" +
                      (random(2) == 0 ? "t" : "f") + "' shadowstrength='" + pick(kNumbers) + "' pageslope='" +
                      pick(kNumbers) + "' curveshadow='" + pick(kNumbers) + "'/><Transitions>";
    var count:int = random(4);
    for (var i:int = 0; i < count; i++) {
      text += "<" + pick(kKinds) + " f='" + pick(kNumbers) + "' s='" + pick(kNumbers) + "' c='" + pick(kNumbers) +
              "' d='" + pick(kDirections) + "' o='" + pick(kDirections) + "' i='" + pick(kDirections) + "'/>";
    }
    return text + "</Transitions>";
  }

  // Every turn of a mangled document ends within its duration and a bound; the
  // clock moves in 60 steps at most, the curl's own steps take fewer.
  private function scanMangledDocuments():void {
    for (var i:int = 0; i < kScanChunk; i++) {
      var text:String = mangledDocument();
      try {
        var file:ThreePageBook = book(text);
        file.turnToPage(2 + random(2));
        var limit:Number = file.turnDuration + 200;
        var step:Number = Math.max(10, Math.ceil(limit / 60));
        runTurn(file, limit + step, step);
        if (file.turnState != BVSWFFile.kStateNone) mangledProblems_.push("turn still running after " + limit + " ms: " + text);
      } catch (error:Error) {
        mangledProblems_.push("uncaught " + error.message + " in " + text);
      }
    }
  }

  private function reportMangledAndRandom():void {
    expect(mangledProblems_.length == 0, "mangled documents: " + mangledProblems_.slice(0, 3).join(" | "));
    expect(randomProblems_.length == 0, "random input: " + randomProblems_.slice(0, 3).join(" | "));
  }

  // Random presses, drags, releases, hovering and navigation, outside the stage
  // too; every sequence ends in a finished turn.
  private function scanRandomInput():void {
    for (var i:int = 0; i < kScanChunk; i++) {
      try {
        var file:ThreePageBook = book(random(3) == 0 ? "" : kBook);
        for (var k:int = 0; k < 40; k++) {
          var x:Number = random(260) - 30;
          var y:Number = random(160) - 30;
          switch (random(7)) {
            case 0: file.pointerPressed(x, y); break;
            case 1: file.pointerDragged(x, y); break;
            case 2: file.pointerReleased(x, y); break;
            case 3: file.pointerOver(x, y); break;
            case 4: file.pointerLeft(); break;
            case 5: file.turnToPage(random(5) - 1, random(2) == 0); break;
            default: break;
          }
          BVSWFFile.testClock += 10 * random(20);
          file.timerStep();
        }
        file.pointerReleased(random(200), random(100));
        file.pointerLeft();
        runTurn(file, 3000);
        if (file.turnState != BVSWFFile.kStateNone) randomProblems_.push("a sequence left state " + file.turnState);
      } catch (error:Error) {
        randomProblems_.push("uncaught " + error.message);
      }
    }
  }
}
}
