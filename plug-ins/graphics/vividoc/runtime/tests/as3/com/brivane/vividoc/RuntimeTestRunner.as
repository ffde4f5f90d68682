package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.MovieClip;

// Runs inside the player: checks the runtime's reading of the embedded document
// and its thumbnails, then feeds it a few hundred mangled documents, none of
// which may raise an error. Its last trace line is "N passed, N failed".
public class RuntimeTestRunner extends MovieClip {
  private static const kMangledDocuments:int = 400;
  // Pages are made as the player's Sprite. A variable, so the compiler keeps the
  // package name a string of its own, which the harness maps as it maps the unit's.
  private static var playerDisplay:String = "sparvel.display";

  private var passed_:int = 0;
  private var failed_:int = 0;
  private var seed_:Number = 20261214;

  public function RuntimeTestRunner() {
    super();
    stop();
    try {
      checkDefaults();
      checkBook();
      checkTransitions();
      checkActions();
      checkThumbnails();
      scanMangledDocuments();
    } catch (error:Error) {
      fail("uncaught " + error.message);
    }
    trace(passed_ + " passed, " + failed_ + " failed");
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

  private static function configured(text:String):BVSWFFile {
    var file:BVSWFFile = new BVSWFFile();
    file.configure(BVSWFFile.parseDocument(text));
    return file;
  }

  private function checkDefaults():void {
    var file:BVSWFFile = new BVSWFFile();
    expect(file.shadowStrength == 1.4 && file.curveShadow == 5 && file.pageSlope == 1, "shading defaults");
    expect(file.defaultTurnDuration == 1000 && file.animatePageTurns && !file.autoReverseTransitions, "turn defaults");
    expect(file.backgroundColor == 0xFFFFFF && file.grabPercent == 0.1, "colour and grab defaults");
    // Without a Book, pages can be neither grabbed nor teased.
    var bookless:BVSWFFile = configured("<App><Frames><Frame c='A'/></Frames></App>");
    expect(!bookless.cornerTease && !bookless.pageSlopeAtRest && bookless.grabLocation == BVSWFFile.kGrabNone, "no Book");
    expect(bookless.getLabelForFrame(0) == "" && bookless.getLabelForFrame(5) == "", "labels outside the frames");
  }

  private function checkBook():void {
    const flags:Array = [["t", true], ["T", true], ["f", false], ["true", false], ["", false], ["1", false]];
    for (var i:int = 0; i < flags.length; i++) {
      var file:BVSWFFile = configured("<App><Book tease='" + flags[i][0] + "' slopeatrest='" + flags[i][0] +
                                      "' animateturns='" + flags[i][0] + "'/></App>");
      expect(file.cornerTease == flags[i][1] && file.pageSlopeAtRest == flags[i][1] &&
             file.animatePageTurns == flags[i][1], "Book flag '" + flags[i][0] + "'");
    }
    var book:BVSWFFile = configured("<App><Book grab='c' w='640' h='480' grabpct='25' duration='500' bgcolor='16777216'/></App>");
    expect(book.grabPercent == 0.25, "grabpct is a percentage");
    expect(book.totalWidth == 640 && book.totalHeight == 480, "Book sizes");
    expect(book.pageWidth == 320 && book.pageHeight == 479 && book.pageRight == 639, "page sizes");
    expect(book.defaultTurnDuration == 500, "turn duration");
    expect(book.backgroundColor == 0, "background colour masked to 24 bits");
    var absurd:BVSWFFile = configured("<App><Book w='-5' h='1e300' grabpct='x' duration='NaN'/></App>");
    expect(absurd.grabPercent == 0.1 && absurd.defaultTurnDuration == 1000, "unusable Book numbers keep the defaults");
  }

  private function checkTransitions():void {
    var comb:CombTransition = BVSWFFile.makeTransition(new XML("<comb f='2'/>")) as CombTransition;
    expect(comb != null && comb.count == 4 && comb.stripCount == 8 && !comb.horizontal, "comb default");
    expect(comb.pageIndex == 2 && comb.duration == 1000, "page index and duration defaults");
    var blinds:BlindsTransition = BVSWFFile.makeTransition(new XML("<Blinds o='h' s='500'/>")) as BlindsTransition;
    expect(blinds != null && blinds.horizontal && blinds.count == 10 && blinds.duration == 500 && blinds.pageIndex == -1, "blinds");
    const codes:Array = [["r", DirectionedPDFTransition.kLeftToRight], ["l", DirectionedPDFTransition.kRightToLeft],
                         ["d", DirectionedPDFTransition.kTopToBottom], ["u", DirectionedPDFTransition.kBottomToTop],
                         ["rd", DirectionedPDFTransition.kTopLeftToBottomRight],
                         ["ld", DirectionedPDFTransition.kTopRightToBottomLeft],
                         ["ru", DirectionedPDFTransition.kBottomLeftToTopRight],
                         ["lu", DirectionedPDFTransition.kBottomRightToTopLeft], ["x", DirectionedPDFTransition.kLeftToRight],
                         ["", DirectionedPDFTransition.kLeftToRight]];
    for (var i:int = 0; i < codes.length; i++) {
      var wipe:WipeTransition = BVSWFFile.makeTransition(new XML("<wipe d='" + codes[i][0] + "'/>")) as WipeTransition;
      expect(wipe != null && wipe.direction == codes[i][1], "direction code '" + codes[i][0] + "'");
    }
    var zoom:ZoomTransition = BVSWFFile.makeTransition(new XML("<zoom i='i' d='lu'/>")) as ZoomTransition;
    expect(zoom != null && zoom.inward && zoom.direction == DirectionedPDFTransition.kBottomRightToTopLeft, "zoom");
    var none:PDFTransition = BVSWFFile.makeTransition(new XML("<none f='-1' s='700'/>"));
    expect(none is NoneTransition && none.duration == 0, "none is immediate");
    expect(BVSWFFile.makeTransition(new XML("<sparkle/>")) is NoneTransition, "unknown transitions make none");
    var file:BVSWFFile = configured("<App><Transitions><fade f='2'/><push f='-1'/><split f='2'/></Transitions></App>");
    expect(file.transitionForPage(2) is FadeTransition && file.transitionForPage(3) is PushTransition, "transition for a page");
  }

  private function checkActions():void {
    var file:BVSWFFile = configured("<App><Actions><Next f='1' t='a' e='o'/><GoTo f='1' t='b' i='3'/>" +
                                    "<Show f='1' t='c' e='q'><Fields><Field n='x' v='s'/><Field n='y'/></Fields></Show>" +
                                    "<Unknown f='1' t='d'/><Last f='2' t='e'/></Actions></App>");
    var made:Array = file.actionsForFrame(1);
    expect(made.length == 3, "actions of frame 1");
    expect(made[0] is GoToNextFrameAction && Action(made[0]).eventType == "mouseOver", "event o");
    expect(made[1] is GoToFrameAction && GoToFrameAction(made[1]).frame == 3 && Action(made[1]).eventType == "click", "goto");
    expect(made[2] is ShowHideAction && ShowHideAction(made[2]).fieldCount == 2 && Action(made[2]).eventType == "click", "show");
    const urls:Array = [["http://a.example/", true], ["HTTPS://a.example/", true], ["mailto:a@example.org", true],
                        ["javascript:alert(1)", false], [" javascript:alert(1)", false], ["vbscript:x", false],
                        ["data:text/html,x", false], ["file:///etc/passwd", false], ["http:", false], ["", false]];
    for (var i:int = 0; i < urls.length; i++) {
      expect(GoToURLAction.isOpenable(urls[i][0]) == urls[i][1], "openable '" + urls[i][0] + "'");
    }
  }

  private function checkThumbnails():void {
    var file:BVSWFFile = configured("<App><Frames ns='" + playerDisplay + "'><Frame c='Sprite'/></Frames>" +
                                    "<Book w='200' h='100'/></App>");
    const sizes:Array = [[32, 32, 32, 16], [100, 100, 100, 50], [0, 32, 200, 100], [32, 0, 200, 100], [400, 50, 100, 50]];
    for (var i:int = 0; i < sizes.length; i++) {
      var thumbnail:BitmapData = file.getThumbnailForFrame(1, sizes[i][0], sizes[i][1]);
      expect(thumbnail != null && thumbnail.width == sizes[i][2] && thumbnail.height == sizes[i][3],
             "thumbnail " + sizes[i][0] + "x" + sizes[i][1] + " of frame 1 of " + file.getFrameCount() + " at " +
             file.getCurrentFrame() + ": " + (thumbnail == null ? "none" : thumbnail.width + "x" + thumbnail.height));
    }
    expect(file.getThumbnailForFrame(2) == null && file.getThumbnailForFrame(0) == null, "no thumbnail outside the frames");
  }

  // --- mangled documents -------------------------------------------------

  private static const kSeedDocument:String =
    "<App><Frames ns='p'><Frame c='F1' l='One'/><Frame c='F2'/></Frames>" +
    "<Book grab='c' w='640' h='480' grabpct='10' tease='t' slopeatrest='f' duration='800' bgcolor='255'/>" +
    "<Actions><Next f='1' t='b1' e='u'/><GoTo f='2' t='b2' e='d' i='1'/><URL f='1' t='h' e='u' u='https://x.example/'/>" +
    "<Show f='1' t='b3' e='o'><Fields><Field v='s' n='f1'/><Field v='h' n='f2'/></Fields></Show></Actions>" +
    "<Transitions><blinds f='1' s='500' o='v' c='7'/><comb f='-1' o='h'/><zoom f='2' i='o' d='ld'/></Transitions></App>";
  private static const kNoise:Array = ["<", ">", "/", "'", "\"", "=", "&", "&amp;", "<!--", "]]>", "-1", "1e308",
                                       "-1e308", "NaN", "Infinity", "0x7fffffff", "99999999999999999999", " ", "x", "<Book/>",
                                       "<Frame/>", "<Field/>", "<Actions>", "</App>", "<![CDATA["];

  private function random(limit:int):int {
    seed_ = (seed_ * 16807) % 2147483647;
    return int(seed_ % limit);
  }

  private function mangled():String {
    var text:String = kSeedDocument;
    var edits:int = 1 + random(6);
    for (var i:int = 0; i < edits; i++) {
      var at:int = random(text.length + 1);
      switch (random(4)) {
        case 0: text = text.substr(0, at); break;
        case 1: text = text.substr(0, at) + text.substr(at + 1 + random(40)); break;
        case 2: text = text.substr(0, at) + kNoise[random(kNoise.length)] + text.substr(at); break;
        default:
          var from:int = random(text.length + 1);
          text = text.substr(0, at) + text.substr(from, random(60)) + text.substr(at);
          break;
      }
    }
    return text;
  }

  private function scanMangledDocuments():void {
    var uncaught:int = 0;
    for (var i:int = 0; i < kMangledDocuments; i++) {
      var text:String = mangled();
      try {
        var file:BVSWFFile = configured(text);
        for (var frame:int = 0; frame <= 3; frame++) {
          file.actionsForFrame(frame);
          file.transitionForPage(frame);
          file.getLabelForFrame(frame);
        }
      } catch (error:Error) {
        uncaught++;
        trace("uncaught on a mangled document: " + error.message + " in " + text);
      }
    }
    expect(uncaught == 0, "mangled documents raise nothing");
  }
}
}
