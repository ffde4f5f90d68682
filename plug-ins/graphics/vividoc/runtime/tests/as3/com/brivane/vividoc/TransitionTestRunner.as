package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.MovieClip;
import sparvel.display.Sprite;
import sparvel.events.Event;
import sparvel.geom.Rectangle;

// Runs inside the player: draws every page transition between two known pages
// and reads the drawing back pixel by pixel. Each pixel of the pages tells
// which page it comes from and where on it: red 0x40 for the old page A, 0xC0
// for the new page B, green its column and blue its row. The last trace line
// is "N passed, N failed".
public class TransitionTestRunner extends MovieClip {
  private static const kWidth:int = 200;
  private static const kHeight:int = 40;
  private static const kOld:uint = 0x40;
  private static const kNew:uint = 0xC0;
  private static const kWhite:uint = 0xFFFFFF;

  private static const kMangledTransitions:int = 300;
  // Transitions a frame's group draws, so no script runs long enough for the
  // player to stop it when other movies share the machine.
  private static const kChunk:int = 20;
  private static const kMangledChunk:int = 30;

  private var passed_:int = 0;
  private var seed_:Number = 20261216;
  private var failed_:int = 0;
  private var a_:BitmapData;
  private var b_:BitmapData;
  private var groups_:Array = [];
  // Raised errors counted over the chunks of a check, judged by its last group.
  private var absurdRaised_:int = 0;
  private var mangledRaised_:int = 0;

  public function TransitionTestRunner() {
    super();
    stop();
    // One group a frame.
    groups_.push(makePages, checkDirections);
    var zeroes:Array = everyTransition();
    for (var i:int = 0; i < zeroes.length; i += kChunk) {
      groups_.push(slice(checkProgressZeroShowsTheOldPage, zeroes, i, Math.min(i + kChunk, zeroes.length)));
    }
    groups_.push(checkPush, checkWipe, checkCoverAndUncover, checkBlinds, checkComb, checkStripCountsRead,
                 checkSplitIrisAndZoom, checkFade, checkDissolve);
    var absurd:Array = everyTransition();
    for (i = 0; i < absurd.length; i += kChunk) {
      groups_.push(slice(renderMissingPagesAndAbsurdNumbers, absurd, i, Math.min(i + kChunk, absurd.length)));
    }
    groups_.push(checkMissingPagesAndAbsurdNumbers);
    for (i = 0; i < kMangledTransitions; i += kMangledChunk) {
      groups_.push(slice(scanMangledTransitions, null, i, Math.min(i + kMangledChunk, kMangledTransitions)));
    }
    groups_.push(reportMangledTransitions);
    addEventListener(Event.ENTER_FRAME, runNextGroup);
  }

  // A group that runs the check over items from..to of the list.
  private static function slice(check:Function, list:Array, from:int, to:int):Function {
    return function():void { check(list, from, to); };
  }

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

  private function makePages():void {
    a_ = page(kOld, kWidth, kHeight);
    b_ = page(kNew, kWidth, kHeight);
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

  // --- fixtures ----------------------------------------------------------

  private static function colourOf(tag:uint, x:int, y:int):uint {
    return (tag << 16) | (x << 8) | y;
  }

  private static function page(tag:uint, width:int, height:int):BitmapData {
    var made:BitmapData = new BitmapData(width, height, false, 0);
    for (var x:int = 0; x < width; x++) {
      for (var y:int = 0; y < height; y++) made.fillRect(new Rectangle(x, y, 1, 1), colourOf(tag, x, y));
    }
    return made;
  }

  // The transition's drawing at progress p from A to B, as the player draws it.
  private function drawn(transition:PDFTransition, p:Number, reverse:Boolean = false):BitmapData {
    return drawnBetween(transition, p, reverse, a_, b_);
  }

  // One bitmap takes every drawing of a size in turn: the player, given a new
  // bitmap for each of a hundred or more drawings, now and then left the 117th
  // blank (drawn again it was right). A drawing is read before the next is made.
  private static var shown_:BitmapData;

  private static function drawnBetween(transition:PDFTransition, p:Number, reverse:Boolean, a:BitmapData,
                                       b:BitmapData):BitmapData {
    var overlay:Sprite = new Sprite();
    transition.render(a, b, overlay.graphics, p, reverse);
    var width:int = Math.max(a != null ? a.width : 1, b != null ? b.width : 1);
    var height:int = Math.max(a != null ? a.height : 1, b != null ? b.height : 1);
    if (shown_ == null || shown_.width != width || shown_.height != height) {
      shown_ = new BitmapData(width, height, false, 0);
    } else {
      shown_.fillRect(shown_.rect, 0);
    }
    shown_.draw(overlay);
    return shown_;
  }

  private static function hex(value:uint):String {
    const digits:String = "0123456789abcdef";
    var text:String = "";
    for (var shift:int = 20; shift >= 0; shift -= 4) text += digits.substr((value >> shift) & 0xF, 1);
    return "0x" + text;
  }

  // The first pixel of a grid over the drawing that differs from expected(x, y),
  // or "" when every one matches.
  private static function firstMismatch(shown:BitmapData, expected:Function, stepX:int = 3, stepY:int = 3):String {
    for (var y:int = 0; y < shown.height; y += stepY) {
      for (var x:int = 0; x < shown.width; x += stepX) {
        var want:uint = expected(x, y);
        var got:uint = shown.getPixel(x, y);
        if (got != want) return "(" + x + "," + y + ") " + hex(got) + " not " + hex(want);
      }
    }
    return "";
  }

  private function expectPixels(shown:BitmapData, expected:Function, what:String, stepX:int = 3, stepY:int = 3):void {
    var mismatch:String = firstMismatch(shown, expected, stepX, stepY);
    expect(mismatch == "", what + (mismatch == "" ? "" : ": " + mismatch));
  }

  private static function oldAt(x:int, y:int):uint { return colourOf(kOld, x, y); }
  private static function newAt(x:int, y:int):uint { return colourOf(kNew, x, y); }

  private static function directioned(made:DirectionedPDFTransition, angle:int):DirectionedPDFTransition {
    made.direction = angle;
    return made;
  }

  private static const kAngles:Array = [0, 45, 90, 135, 180, 225, 270, 315, 7, -90, 720];

  // --- cases -------------------------------------------------------------

  private function checkDirections():void {
    // [value, drawn forwards, drawn reversed]
    const cases:Array = [[0, 0, 180], [45, 45, 225], [90, 90, 270], [135, 135, 315], [180, 180, 0], [225, 225, 45],
                         [270, 270, 90], [315, 315, 135], [7, 0, 180], [-45, 0, 180], [360, 0, 180]];
    for (var i:int = 0; i < cases.length; i++) {
      expect(DirectionedPDFTransition.drawnDirection(cases[i][0], false) == cases[i][1] &&
             DirectionedPDFTransition.drawnDirection(cases[i][0], true) == cases[i][2], "drawn direction of " + cases[i][0]);
    }
    expect(DirectionedPDFTransition.directionFromCode("ru") == 45 && DirectionedPDFTransition.directionFromCode("d") == 270,
           "direction codes are angles");
  }

  // Every drawn transition, both inward senses and every direction (and a few
  // values that are none), forwards and reversed.
  private static function everyTransition():Array {
    var made:Array = [];
    for (var sense:int = 0; sense < 2; sense++) {
      var blinds:BlindsTransition = new BlindsTransition();
      blinds.horizontal = sense == 1;
      var comb:CombTransition = new CombTransition();
      comb.horizontal = sense == 1;
      var iris:IrisTransition = new IrisTransition();
      iris.inward = sense == 1;
      made.push(blinds, comb, iris);
      for (var across:int = 0; across < 2; across++) {
        var split:SplitTransition = new SplitTransition();
        split.inward = sense == 1;
        split.horizontal = across == 1;
        made.push(split);
      }
      for (var i:int = 0; i < kAngles.length; i++) {
        var zoom:ZoomTransition = ZoomTransition(directioned(new ZoomTransition(), kAngles[i]));
        zoom.inward = sense == 1;
        made.push(zoom);
      }
    }
    made.push(new FadeTransition(), new DissolveTransition(), new NoneTransition(), new CurlTransition());
    for (var k:int = 0; k < kAngles.length; k++) {
      made.push(directioned(new WipeTransition(), kAngles[k]), directioned(new PushTransition(), kAngles[k]),
                directioned(new CoverTransition(), kAngles[k]), directioned(new UncoverTransition(), kAngles[k]));
    }
    return made;
  }

  private static function describe(t:PDFTransition):String {
    var text:String = String(t);
    if (t is DirectionedPDFTransition) text += " direction " + DirectionedPDFTransition(t).direction;
    if (t is ZoomTransition) text += ZoomTransition(t).inward ? " inward" : " outward";
    if (t is IrisTransition) text += IrisTransition(t).inward ? " inward" : " outward";
    if (t is SplitTransition) text += (SplitTransition(t).inward ? " inward" : " outward") +
                                      (SplitTransition(t).horizontal ? " horizontal" : " vertical");
    if (t is BlindsTransition && BlindsTransition(t).horizontal) text += " horizontal";
    if (t is CombTransition && CombTransition(t).horizontal) text += " horizontal";
    return text;
  }

  private function checkProgressZeroShowsTheOldPage(all:Array, from:int, to:int):void {
    for (var i:int = from; i < to; i++) {
      for (var reversed:int = 0; reversed < 2; reversed++) {
        var t:PDFTransition = all[i];
        t.beginRender();
        expectPixels(drawn(t, 0, reversed == 1), oldAt,
                     "progress 0 of " + describe(t) + (reversed == 1 ? " reversed" : ""), 7, 5);
      }
    }
  }

  // Left to right at a quarter on 200 pixels: B's right 50 columns at the left,
  // A moved 50 to the right; diagonally the corners neither reaches are white.
  private function checkPush():void {
    var push:PDFTransition = directioned(new PushTransition(), DirectionedPDFTransition.kLeftToRight);
    expectPixels(drawn(push, 0.25), function(x:int, y:int):uint {
      return x < 50 ? newAt(x + 150, y) : oldAt(x - 50, y);
    }, "push left to right at 0.25", 1, 3);
    var up:PDFTransition = directioned(new PushTransition(), DirectionedPDFTransition.kBottomToTop);
    expectPixels(drawn(up, 0.25), function(x:int, y:int):uint {
      return y >= 30 ? newAt(x, y - 30) : oldAt(x, y + 10);
    }, "push bottom to top at 0.25", 3, 1);
    var diagonal:PDFTransition = directioned(new PushTransition(), DirectionedPDFTransition.kTopLeftToBottomRight);
    expectPixels(drawn(diagonal, 0.5), function(x:int, y:int):uint {
      if (x < 100 && y < 20) return newAt(x + 100, y + 20);
      if (x >= 100 && y >= 20) return oldAt(x - 100, y - 20);
      return kWhite;
    }, "push top-left to bottom-right at 0.5", 3, 1);
    // Reversed, the push runs right to left.
    expectPixels(drawn(push, 0.25, true), function(x:int, y:int):uint {
      return x >= 150 ? newAt(x - 150, y) : oldAt(x + 50, y);
    }, "push left to right at 0.25 reversed", 1, 3);
  }

  private function checkWipe():void {
    var wipe:PDFTransition = directioned(new WipeTransition(), DirectionedPDFTransition.kLeftToRight);
    expectPixels(drawn(wipe, 0.25), function(x:int, y:int):uint {
      return x < 50 ? newAt(x, y) : oldAt(x, y);
    }, "wipe left to right", 1, 3);
    // A backward turn under auto-reverse reveals B from the right edge.
    expectPixels(drawn(wipe, 0.25, true), function(x:int, y:int):uint {
      return x >= 150 ? newAt(x, y) : oldAt(x, y);
    }, "wipe left to right reversed", 1, 3);
    var corner:PDFTransition = directioned(new WipeTransition(), DirectionedPDFTransition.kBottomRightToTopLeft);
    expectPixels(drawn(corner, 0.5), function(x:int, y:int):uint {
      return x >= 100 && y >= 20 ? newAt(x, y) : oldAt(x, y);
    }, "wipe bottom-right to top-left", 2, 1);
    // A value that is no direction wipes left to right.
    expectPixels(drawn(directioned(new WipeTransition(), 33), 0.25), function(x:int, y:int):uint {
      return x < 50 ? newAt(x, y) : oldAt(x, y);
    }, "wipe of no direction", 1, 3);
  }

  private function checkCoverAndUncover():void {
    var cover:PDFTransition = directioned(new CoverTransition(), DirectionedPDFTransition.kRightToLeft);
    expectPixels(drawn(cover, 0.25), function(x:int, y:int):uint {
      return x >= 150 ? newAt(x - 150, y) : oldAt(x, y);
    }, "cover right to left", 1, 3);
    var uncover:PDFTransition = directioned(new UncoverTransition(), DirectionedPDFTransition.kTopToBottom);
    expectPixels(drawn(uncover, 0.25), function(x:int, y:int):uint {
      return y < 10 ? newAt(x, y) : oldAt(x, y - 10);
    }, "uncover top to bottom", 3, 1);
    var corner:PDFTransition = directioned(new CoverTransition(), DirectionedPDFTransition.kTopRightToBottomLeft);
    expectPixels(drawn(corner, 0.5), function(x:int, y:int):uint {
      return x >= 100 && y < 20 ? newAt(x - 100, y + 20) : oldAt(x, y);
    }, "cover top-right to bottom-left", 2, 1);
  }

  private function checkBlinds():void {
    var blinds:BlindsTransition = new BlindsTransition();
    blinds.horizontal = true;
    blinds.count = 4;
    // Strips of 10 rows, the first 5 of each showing B.
    expectPixels(drawn(blinds, 0.5), function(x:int, y:int):uint {
      return y % 10 < 5 ? newAt(x, y) : oldAt(x, y);
    }, "four horizontal blinds at 0.5", 5, 1);
    // [count, progress, the page every pixel shows]
    const cases:Array = [[0, 0.3, kNew], [-5, 0.3, kNew], [0x7FFFFFFF, 1, kNew], [1000, 0.99, kOld], [200, 1, kNew]];
    for (var i:int = 0; i < cases.length; i++) {
      var vertical:BlindsTransition = new BlindsTransition();
      vertical.count = cases[i][0];
      var tag:uint = cases[i][2];
      expectPixels(drawn(vertical, cases[i][1]), function(x:int, y:int):uint { return colourOf(tag, x, y); },
                   "blinds of count " + cases[i][0] + " at " + cases[i][1], 1, 7);
    }
  }

  // Runs of neighbouring pixels of one page along a row.
  private static function runsAlong(shown:BitmapData, y:int):int {
    var runs:int = 0;
    var last:uint = 0;
    for (var x:int = 0; x < shown.width; x++) {
      var tag:uint = shown.getPixel(x, y) >> 16;
      if (x == 0 || tag != last) runs++;
      last = tag;
    }
    return runs;
  }

  private function checkComb():void {
    var comb:CombTransition = BVSWFFile.makeTransition(new XML("<comb/>")) as CombTransition;
    // Eight columns of 25: even ones take B from the top, odd ones from the bottom.
    var shown:BitmapData = drawn(comb, 0.5);
    expect(runsAlong(shown, 5) == 8 && runsAlong(shown, 35) == 8, "comb without c makes 8 strips");
    expectPixels(shown, function(x:int, y:int):uint {
      var even:Boolean = int(x / 25) % 2 == 0;
      if (even) return y < 20 ? newAt(x, y + 20) : oldAt(x, y - 20);
      return y >= 20 ? newAt(x, y - 20) : oldAt(x, y + 20);
    }, "vertical comb at 0.5", 1, 3);
    var rows:CombTransition = new CombTransition();
    rows.horizontal = true;
    rows.count = 3;
    // Six rows of 6, and the 4 rows beyond them move as an even strip.
    expectPixels(drawn(rows, 0.25), function(x:int, y:int):uint {
      var even:Boolean = y >= 36 || int(y / 6) % 2 == 0;
      if (even) return x < 50 ? newAt(x + 150, y) : oldAt(x - 50, y);
      return x >= 150 ? newAt(x - 150, y) : oldAt(x + 50, y);
    }, "horizontal comb of 3 at 0.25", 1, 1);
    const counts:Array = [[0, 0.4], [-1, 0.4], [500, 1], [0x7FFFFFFF, 1]];
    for (var i:int = 0; i < counts.length; i++) {
      var odd:CombTransition = new CombTransition();
      odd.count = counts[i][0];
      expectPixels(drawn(odd, counts[i][1]), newAt, "comb of count " + counts[i][0] + " at " + counts[i][1], 1, 7);
    }
  }

  // Counts as a document gives them: 0 or less is no strips, which shows the new
  // page; no count, or no number, keeps the default.
  private function checkStripCountsRead():void {
    // [element, count read]
    const cases:Array = [["<blinds/>", 10], ["<blinds c='0'/>", 0], ["<blinds c='-3'/>", 0], ["<blinds c='25'/>", 25],
                         ["<blinds c='5000'/>", 5000], ["<blinds c='1e308'/>", 100000], ["<blinds c='x'/>", 10],
                         ["<comb/>", 4], ["<comb c='0'/>", 0], ["<comb c='-Infinity'/>", 0], ["<comb c='NaN'/>", 4]];
    for (var i:int = 0; i < cases.length; i++) {
      var made:PDFTransition = BVSWFFile.makeTransition(new XML(cases[i][0]));
      var count:int = made is BlindsTransition ? BlindsTransition(made).count : CombTransition(made).count;
      expect(count == cases[i][1], cases[i][0] + " reads count " + count);
    }
    const shownAtOnce:Array = ["<blinds c='0'/>", "<blinds c='-3' o='h'/>", "<comb c='0'/>", "<comb c='-1' o='h'/>"];
    for (i = 0; i < shownAtOnce.length; i++) {
      expectPixels(drawn(BVSWFFile.makeTransition(new XML(shownAtOnce[i])), 0.3), newAt,
                   shownAtOnce[i] + " shows the new page at 0.3", 1, 7);
    }
  }

  private function checkSplitIrisAndZoom():void {
    var split:SplitTransition = new SplitTransition();
    expectPixels(drawn(split, 0.5), function(x:int, y:int):uint {
      return x >= 50 && x < 150 ? newAt(x, y) : oldAt(x, y);
    }, "split outward at 0.5", 1, 3);
    // Reversed, an outward split closes: A in the middle 150 columns.
    expectPixels(drawn(split, 0.25, true), function(x:int, y:int):uint {
      return x >= 25 && x < 175 ? oldAt(x, y) : newAt(x, y);
    }, "split outward at 0.25 reversed", 1, 3);
    var iris:IrisTransition = new IrisTransition();
    iris.inward = true;
    // A in a centred 100 by 20 rectangle at (50, 10).
    expectPixels(drawn(iris, 0.5), function(x:int, y:int):uint {
      return x >= 50 && x < 150 && y >= 10 && y < 30 ? oldAt(x, y) : newAt(x, y);
    }, "iris inward at 0.5", 2, 1);
    // Zooming in left to right without the flag: B at half size centred on the right side.
    var zoom:ZoomTransition = ZoomTransition(directioned(new ZoomTransition(), DirectionedPDFTransition.kLeftToRight));
    zoom.inward = false;
    var shown:BitmapData = drawn(zoom, 0.5, true);
    // Reversed, the clear flag zooms in: B grows on the side the reversed direction ends at, the left.
    expect(shown.getPixel(50, 20) >> 16 == kNew && shown.getPixel(150, 20) >> 16 == kOld &&
           shown.getPixel(50, 2) >> 16 == kOld, "zoom reversed: B at half size centred on the left side, " +
           hex(shown.getPixel(50, 20)) + " " + hex(shown.getPixel(150, 20)) + " " + hex(shown.getPixel(50, 2)));
    zoom.inward = true;
    shown = drawn(zoom, 0.5);
    expect(shown.getPixel(50, 20) >> 16 == kNew && shown.getPixel(150, 20) >> 16 == kOld,
           "zoom in from the left: " + hex(shown.getPixel(50, 20)) + " " + hex(shown.getPixel(150, 20)));
    var unknown:ZoomTransition = ZoomTransition(directioned(new ZoomTransition(), 99));
    unknown.inward = true;
    shown = drawn(unknown, 0.5);
    expect(shown.getPixel(10, 5) >> 16 == kNew && shown.getPixel(150, 35) >> 16 == kOld,
           "zoom of no direction anchors at the top-left corner");
  }

  private function checkFade():void {
    var fade:FadeTransition = new FadeTransition();
    fade.beginRender();
    expectPixels(drawn(fade, 1), newAt, "fade at 1", 7, 5);
    var half:BitmapData = drawn(fade, 0.5);
    var red:int = half.getPixel(60, 20) >> 16;
    var green:int = (half.getPixel(60, 20) >> 8) & 0xFF;
    expect(Math.abs(red - 0x80) <= 2 && Math.abs(green - 60) <= 2, "fade at 0.5 is half of each: " + hex(half.getPixel(60, 20)));
    fade.endRender();
    // A work bitmap of another turn's size is not reused.
    var small:BitmapData = page(kNew, 20, 10);
    expectPixels(drawnBetween(fade, 1, false, page(kOld, 20, 10), small), newAt, "fade of smaller pages", 1, 1);
  }

  // The share of B in a dissolve's cell centres (cells of 4 by 0.8, so 1 pixel, on 200 by 40).
  private function dissolveShare(dissolve:DissolveTransition, p:Number, what:String):Number {
    var shown:BitmapData = drawn(dissolve, p);
    var fromB:int = 0, cells:int = 0, neither:int = 0;
    for (var y:int = 0; y < kHeight; y++) {
      for (var x:int = 2; x < kWidth; x += 4) {
        var got:uint = shown.getPixel(x, y);
        if (got == newAt(x, y)) fromB++;
        else if (got != oldAt(x, y)) neither++;
        cells++;
      }
    }
    expect(neither == 0, what + ": every cell is A or B, " + neither + " are neither");
    return fromB / cells;
  }

  private function checkDissolve():void {
    CONFIG::test {
      DissolveTransition.seedRandom(20261216);
    }
    var dissolve:DissolveTransition = new DissolveTransition();
    expect(dissolve.cellSide(200) == 4 && dissolve.cellSide(40) == 1 && dissolve.cellSide(10000) == 10,
           "cells of a 50th, at most 10 and at least 1 pixel");
    dissolve.beginRender();
    expect(dissolveShare(dissolve, 0, "dissolve at 0") == 0, "dissolve at 0 shows A whole");
    var first:int = dissolve.thresholdAt(3, 7);
    var last:Number = 0;
    const steps:Array = [0.2, 0.4, 0.6, 0.8];
    for (var i:int = 0; i < steps.length; i++) {
      var share:Number = dissolveShare(dissolve, steps[i], "dissolve at " + steps[i]);
      expect(share > last && share < 1, "the share of B grows with progress: " + share + " at " + steps[i]);
      last = share;
    }
    expect(dissolve.thresholdAt(3, 7) == first && first >= 0 && first <= 99, "thresholds last the turn");
    expect(dissolveShare(dissolve, 1, "dissolve at 1") == 1, "dissolve at 1 shows B whole");
    dissolve.beginRender();
    expect(dissolve.thresholdAt(3, 7) == -1, "a new turn draws new thresholds");
    // On pages of a few pixels cells stay one pixel wide.
    var tiny:BitmapData = drawnBetween(dissolve, 0.5, false, page(kOld, 7, 3), page(kNew, 7, 3));
    var mixed:Boolean = true;
    for (var x:int = 0; x < 7; x++) {
      for (var y:int = 0; y < 3; y++) mixed = mixed && (tiny.getPixel(x, y) == oldAt(x, y) || tiny.getPixel(x, y) == newAt(x, y));
    }
    expect(mixed, "a dissolve of 7 by 3 pixels shows A or B in every pixel");
    // Cells of 4.6 by 1 pixels: every pixel still comes whole from one page.
    dissolve.beginRender();
    var wide:BitmapData = drawnBetween(dissolve, 0.5, false, page(kOld, 230, 12), page(kNew, 230, 12));
    var blended:int = 0;
    for (var wx:int = 0; wx < 230; wx++) {
      for (var wy:int = 0; wy < 12; wy += 5) {
        if (wide.getPixel(wx, wy) != oldAt(wx, wy) && wide.getPixel(wx, wy) != newAt(wx, wy)) blended++;
      }
    }
    expect(blended == 0, "a dissolve with cells of a fraction of a pixel mixes no pages in a pixel: " + blended);
  }

  // Pages that are missing or empty, and numbers no document should hold.
  private function renderMissingPagesAndAbsurdNumbers(all:Array, from:int, to:int):void {
    const progresses:Array = [NaN, -1, 2, Infinity, -Infinity, 0.5];
    var empty:BitmapData = new BitmapData(1, 1, false, 0);
    for (var i:int = from; i < to; i++) {
      var t:PDFTransition = all[i];
      try {
        var overlay:Sprite = new Sprite();
        for (var k:int = 0; k < progresses.length; k++) {
          t.render(null, b_, overlay.graphics, progresses[k], k % 2 == 0);
          t.render(a_, null, overlay.graphics, progresses[k], false);
          t.render(null, null, overlay.graphics, progresses[k], false);
          t.render(empty, b_, overlay.graphics, progresses[k], false);
          t.render(a_, b_, overlay.graphics, progresses[k], true);
        }
        t.endRender();
      } catch (error:Error) {
        absurdRaised_++;
        trace("uncaught from " + describe(t) + ": " + error.message);
      }
    }
  }

  private function checkMissingPagesAndAbsurdNumbers():void {
    expect(absurdRaised_ == 0, "missing pages and absurd progress raise nothing");
    var wipe:PDFTransition = directioned(new WipeTransition(), DirectionedPDFTransition.kLeftToRight);
    expectPixels(drawnBetween(wipe, 0.5, false, a_, null), oldAt, "without a new page the old one shows", 7, 5);
    expectPixels(drawnBetween(wipe, 0.5, false, null, b_), newAt, "without an old page the new one shows", 7, 5);
    expectPixels(drawn(wipe, NaN), newAt, "a progress that is no number is the end", 7, 5);
  }
  // --- transitions of mangled documents ------------------------------------

  private static const kKinds:Array = ["blinds", "comb", "split", "iris", "fade", "dissolve", "wipe", "push", "cover",
                                       "uncover", "zoom", "curl", "none", "sparkle", "Blinds", "PUSH"];
  private static const kValues:Array = ["", "0", "-1", "1", "7", "1000", "1001", "99999999999", "-2147483648", "NaN",
                                        "Infinity", "1e308", "0.5", "h", "v", "i", "o", "l", "r", "u", "d", "rd", "ld",
                                        "ru", "lu", "x", " ", "&amp;"];
  private static const kAttributes:Array = ["c", "d", "o", "i", "s", "f"];

  private function random(limit:int):int {
    seed_ = (seed_ * 16807) % 2147483647;
    return int(seed_ % limit);
  }

  // Transitions read from elements with random kinds and attribute values, each
  // drawn on small pages at a few steps of a turn, forwards or reversed.
  private function scanMangledTransitions(unused:Array, from:int, to:int):void {
    var a:BitmapData = page(kOld, 23, 11), b:BitmapData = page(kNew, 17, 13);
    const steps:Array = [0, 0.01, 0.37, 0.5, 0.99, 1];
    for (var i:int = from; i < to; i++) {
      var element:String = "<" + kKinds[random(kKinds.length)];
      for (var k:int = 0; k < kAttributes.length; k++) {
        if (random(3) > 0) element += " " + kAttributes[k] + "='" + kValues[random(kValues.length)] + "'";
      }
      element += "/>";
      try {
        var t:PDFTransition = BVSWFFile.makeTransition(new XML(element));
        var reverse:Boolean = random(2) == 0;
        var overlay:Sprite = new Sprite();
        t.beginRender();
        for (var n:int = 0; n < steps.length; n++) t.render(a, b, overlay.graphics, steps[n], reverse);
        t.endRender();
        var shown:BitmapData = new BitmapData(23, 13, false, 0);
        shown.draw(overlay);
      } catch (error:Error) {
        mangledRaised_++;
        trace("uncaught from " + element + ": " + error.message);
      }
    }
  }

  private function reportMangledTransitions():void {
    expect(mangledRaised_ == 0, "transitions of mangled elements draw without raising");
  }
}
}
