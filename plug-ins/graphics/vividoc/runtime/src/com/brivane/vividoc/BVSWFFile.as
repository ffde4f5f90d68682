package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.DisplayObject;
import sparvel.display.DisplayObjectContainer;
import sparvel.display.GradientType;
import sparvel.display.Graphics;
import sparvel.display.MovieClip;
import sparvel.display.Shape;
import sparvel.display.Sprite;
import sparvel.display.StageScaleMode;
import sparvel.events.Event;
import sparvel.events.FocusEvent;
import sparvel.events.KeyboardEvent;
import sparvel.events.MouseEvent;
import sparvel.events.TimerEvent;
import sparvel.geom.Matrix;
import sparvel.ui.Keyboard;
import sparvel.utils.Timer;
import sparvel.utils.getDefinitionByName;
import sparvel.utils.getTimer;

// The document class of an interactive movie: it reads the embedded document,
// makes every frame a page, wires the buttons' actions and turns the pages.
// Dynamic: the timeline declares its named buttons and hyperlinks on it.
public dynamic class BVSWFFile extends MovieClip implements BVMovieClip, BVMovieClipInternal {
  public static const kGrabNone:int = 0;
  public static const kGrabCorner:int = 1;

  // Page-curl states.
  public static const kStateNone:int = 0;
  public static const kStateTurning:int = 1;
  public static const kStateCompleting:int = 2;
  public static const kStateReverting:int = 3;
  public static const kStateTeasing:int = 4;
  public static const kStateAutoTurning:int = 5;
  public static const kStateAutoCompleting:int = 6;
  public static const kStateAutoReverting:int = 7;

  public static const kDragNone:int = 0;
  public static const kDragClick:int = 1;
  public static const kDragDragging:int = 2;

  // Regions of the page: a corner is its two edges and the corner flag.
  public static const kEdgeLeft:int = 1;
  public static const kEdgeRight:int = 2;
  public static const kEdgeTop:int = 4;
  public static const kEdgeBottom:int = 8;
  public static const kCorner:int = 16;
  public static const kTopLeft:int = kEdgeLeft | kEdgeTop | kCorner;
  public static const kTopRight:int = kEdgeRight | kEdgeTop | kCorner;
  public static const kBottomLeft:int = kEdgeLeft | kEdgeBottom | kCorner;
  public static const kBottomRight:int = kEdgeRight | kEdgeBottom | kCorner;

  public static const kForward:int = 0;
  public static const kBackward:int = 1;

  private static const kAccelerationX:Number = 0.2;
  private static const kAccelerationY:Number = 0.4;
  private static const kEndingAccelerationY:Number = 0.2;
  private static const kMouseDragDistance:Number = 4;

  // The document is input: numbers beyond these are not sizes or times a movie can use.
  private static const kLargestSize:Number = 100000;
  private static const kLongestDuration:Number = 600000;
  // Larger page bitmaps are beyond what the player's renderer can hold as one
  // texture, and it stops the movie for them; pages that size turn without pictures.
  private static const kLargestBitmapSide:Number = 4096;

  public var grabPercent:Number = 0.1;
  public var shadowStrength:Number = 1.4;
  public var curveShadow:Number = 5;
  public var pageSlope:Number = 1;
  public var defaultTurnDuration:Number = 1000;
  public var cornerTease:Boolean = true;
  public var pageSlopeAtRest:Boolean = false;
  public var autoReverseTransitions:Boolean = false;
  public var animatePageTurns:Boolean = true;
  public var slopeAtTease:Boolean = false;
  public var slopeAtTurn:Boolean = false;
  public var backgroundColor:uint = 0xFFFFFF;
  public var grabLocation:int = kGrabCorner;
  public var totalWidth:Number = 0;
  public var totalHeight:Number = 0;

  public var pageWidth:Number = 0;
  public var pageHeight:Number = 0;
  public var pageCenter:Number = 0;
  public var pageLeft:Number = 0;
  public var pageTop:Number = 0;
  public var pageRight:Number = 0;
  public var pageBottom:Number = 0;

  private var frameClasses_:Array = [];
  private var frameLabels_:Array = [];
  private var transitions_:Array = [];
  private var actionElements_:Array = [];
  private var wired_:Array = [];
  private var timer_:Timer;

  // The turn under way.
  private var state_:int = kStateNone;
  private var drag_:int = kDragNone;
  private var current_:com.brivane.vividoc.Vector = new com.brivane.vividoc.Vector();
  private var target_:com.brivane.vividoc.Vector = new com.brivane.vividoc.Vector();
  private var corner_:com.brivane.vividoc.Vector = new com.brivane.vividoc.Vector();
  private var teased_:int = 0;
  private var direction_:int = kForward;
  private var targetPage_:int = 0;
  private var progress_:Number = 0;
  private var startTime_:Number = NaN;
  private var turnDuration_:Number = 0;
  private var transition_:PDFTransition;
  private var currentBitmap_:BitmapData;
  private var targetBitmap_:BitmapData;
  private var pressPoint_:com.brivane.vividoc.Vector = new com.brivane.vividoc.Vector();
  private var grabSize_:com.brivane.vividoc.Vector = new com.brivane.vividoc.Vector();
  private var overlay_:Shape = new Shape();
  private var grab_:Sprite = new Sprite();
  private var listeningToStage_:Boolean = false;

  CONFIG::test {
    // While set, this is the time and the test steps the turns itself.
    public static var testClock:Number = NaN;
  }

  public function BVSWFFile() {
    super();
    if (stage != null) stage.scaleMode = StageScaleMode.NO_SCALE;
    readConfiguration();
    timer_ = new Timer(10);
    timer_.addEventListener(TimerEvent.TIMER, onTimer);
    addEventListener(Event.RENDER, onRender);
    grab_.addEventListener(MouseEvent.MOUSE_OVER, onGrabHover);
    grab_.addEventListener(MouseEvent.MOUSE_MOVE, onGrabHover);
    grab_.addEventListener(MouseEvent.MOUSE_OUT, onGrabOut);
    grab_.addEventListener(MouseEvent.MOUSE_DOWN, onGrabDown);
    if (stage != null) stage.addEventListener(KeyboardEvent.KEY_UP, onKeyUp);
    for (var frame:int = 1; frame <= totalFrames; frame++) {
      addFrameScript(frame - 1, frameScript(frame));
    }
    stop();
    CONFIG::test {
      trace("runtime ready, " + totalFrames + " frames");
    }
  }

  // --- the embedded document --------------------------------------------

  private function readConfiguration():void {
    configure(embeddedDocument());
  }

  // Takes the settings, frames, transitions and actions of a document; without
  // one the defaults stay, and pages cannot be grabbed or teased.
  public function configure(document:XML):void {
    readDocument(document);
    cachePageSizes();
  }

  private function readDocument(document:XML):void {
    if (document == null) {
      grabNothing();
      return;
    }
    readFrames(document);
    var books:XMLList = document.elements("Book");
    if (books.length() > 0) readBook(books[0]);
    else grabNothing();
    readTransitions(document);
    var actions:XMLList = document.elements("Actions");
    for (var i:int = 0; i < actions.length(); i++) {
      var items:XMLList = actions[i].elements();
      for (var k:int = 0; k < items.length(); k++) actionElements_.push(items[k]);
    }
  }

  private function embeddedDocument():XML {
    var data:BVSWFEmbeddedData = new BVSWFEmbeddedData();
    if (data.length == 0) return null;
    data.position = 0;
    return parseDocument(data.readUTFBytes(data.length));
  }

  // The document's root element, or null when the text is no XML document.
  public static function parseDocument(text:String):XML {
    try {
      var document:XML = new XML(text);
      return document.localName() == null ? null : document;
    } catch (error:Error) {
      // A document that cannot be read leaves the defaults in force.
    }
    return null;
  }

  private function grabNothing():void {
    cornerTease = false;
    pageSlopeAtRest = false;
    grabLocation = kGrabNone;
  }

  private function readFrames(document:XML):void {
    var framesList:XMLList = document.elements("Frames");
    if (framesList.length() == 0) return;
    var frames:XML = framesList[0];
    var prefix:String = text(frames, "ns");
    var items:XMLList = frames.elements("Frame");
    for (var i:int = 0; i < items.length(); i++) {
      var name:String = text(items[i], "c");
      var label:String = text(items[i], "l");
      frameClasses_.push(prefix == "" ? name : prefix + "." + name);
      frameLabels_.push(label == "" ? String(i + 1) : label);
    }
  }

  private function readBook(book:XML):void {
    grabLocation = kGrabCorner;
    totalWidth = number(book, "w", totalWidth, 0, kLargestSize);
    totalHeight = number(book, "h", totalHeight, 0, kLargestSize);
    var percent:Number = number(book, "grabpct", NaN, 0, 100);
    if (!isNaN(percent)) grabPercent = percent / 100;
    shadowStrength = number(book, "shadowstrength", shadowStrength, 0, 100);
    curveShadow = number(book, "curveshadow", curveShadow, 0, 100);
    pageSlope = number(book, "pageslope", pageSlope, 0, 100);
    defaultTurnDuration = number(book, "duration", defaultTurnDuration, 0, kLongestDuration);
    cornerTease = flag(book, "tease", cornerTease);
    pageSlopeAtRest = flag(book, "slopeatrest", pageSlopeAtRest);
    autoReverseTransitions = flag(book, "autoreverse", autoReverseTransitions);
    animatePageTurns = flag(book, "animateturns", animatePageTurns);
    slopeAtTease = flag(book, "slopeattease", slopeAtTease);
    slopeAtTurn = flag(book, "slopeatturn", slopeAtTurn);
    var colour:Number = number(book, "bgcolor", NaN, 0, 0xFFFFFFFF);
    if (!isNaN(colour)) backgroundColor = uint(colour) & 0xFFFFFF;
  }

  private function readTransitions(document:XML):void {
    var lists:XMLList = document.elements("Transitions");
    for (var i:int = 0; i < lists.length(); i++) {
      var items:XMLList = lists[i].elements();
      for (var k:int = 0; k < items.length(); k++) {
        var made:PDFTransition = makeTransition(items[k]);
        if (made != null) transitions_.push(made);
      }
    }
  }

  public static function makeTransition(element:XML):PDFTransition {
    var made:PDFTransition;
    var kind:String = String(element.localName()).toLowerCase();
    switch (kind) {
      case "blinds":
        var blinds:BlindsTransition = new BlindsTransition();
        blinds.horizontal = text(element, "o") == "h";
        blinds.count = stripCount(element, 10);
        made = blinds;
        break;
      case "comb":
        var comb:CombTransition = new CombTransition();
        comb.horizontal = text(element, "o") == "h";
        comb.count = stripCount(element, 4);
        made = comb;
        break;
      case "cover": made = directioned(new CoverTransition(), element); break;
      case "push": made = directioned(new PushTransition(), element); break;
      case "uncover": made = directioned(new UncoverTransition(), element); break;
      case "wipe": made = directioned(new WipeTransition(), element); break;
      case "zoom":
        var zoom:ZoomTransition = new ZoomTransition();
        directioned(zoom, element);
        zoom.inward = text(element, "i") == "i";
        made = zoom;
        break;
      case "fade": made = new FadeTransition(); break;
      case "iris":
        var iris:IrisTransition = new IrisTransition();
        iris.inward = text(element, "d") == "i";
        made = iris;
        break;
      case "split":
        var split:SplitTransition = new SplitTransition();
        split.horizontal = text(element, "o") == "h";
        split.inward = text(element, "d") == "i";
        made = split;
        break;
      case "dissolve": made = new DissolveTransition(); break;
      case "curl": made = new CurlTransition(); break;
      default: made = new NoneTransition(); break;
    }
    made.pageIndex = number(element, "f", -1, -1, 0x7FFFFFFF);
    var duration:Number = number(element, "s", NaN, 0, kLongestDuration);
    if (!isNaN(duration)) made.duration = duration;
    return made;
  }

  // A count of strips as the document gives it: none, or no number, keeps the
  // default; 0 or less is no strips at all, which shows the new page. Counts
  // beyond the page's pixels are the drawing's to cut.
  private static function stripCount(element:XML, fallback:int):int {
    var count:Number = number(element, "c", fallback, -Infinity, Infinity);
    return count <= 0 ? 0 : int(Math.min(count, kLargestSize));
  }

  private static function directioned(made:DirectionedPDFTransition, element:XML):DirectionedPDFTransition {
    made.direction = DirectionedPDFTransition.directionFromCode(text(element, "d"));
    return made;
  }

  public static function text(element:XML, name:String):String {
    var values:XMLList = element.attribute(name);
    return values.length() == 0 ? "" : values.toString();
  }

  // Book flags are on exactly for "t", in either case.
  public static function flag(element:XML, name:String, fallback:Boolean):Boolean {
    var values:XMLList = element.attribute(name);
    if (values.length() == 0) return fallback;
    return values.toString().toLowerCase() == "t";
  }

  // A number attribute that is missing, not a number or outside [lowest, highest]
  // keeps the fallback.
  public static function number(element:XML, name:String, fallback:Number, lowest:Number, highest:Number):Number {
    var written:String = text(element, name);
    if (written == "") return fallback;
    var value:Number = Number(written);
    if (isNaN(value) || value < lowest || value > highest) return fallback;
    return value;
  }

  private function cachePageSizes():void {
    if (totalWidth == 0 || totalHeight == 0) {
      totalWidth = stage != null ? stage.stageWidth : width;
      totalHeight = stage != null ? stage.stageHeight : height;
    }
    pageWidth = totalWidth / 2;
    pageHeight = totalHeight - 1;
    pageCenter = totalWidth / 2;
    pageLeft = 0;
    pageTop = 0;
    pageRight = totalWidth - 1;
    pageBottom = totalHeight - 1;
    grabSize_ = new com.brivane.vividoc.Vector(totalWidth * grabPercent, pageHeight * grabPercent);
  }

  // --- frames and their actions -----------------------------------------

  private function frameScript(frame:int):Function {
    return function():void { setUpFrame(frame); };
  }

  private function setUpFrame(frame:int):void {
    installWidgets();
    drawSlopesAtRest();
    unwireActions();
    var made:Array = actionsForFrame(frame);
    for (var i:int = 0; i < made.length; i++) {
      var action:Action = made[i];
      var child:DisplayObject = getNamedChild(action.target);
      if (child == null) continue;
      var listener:Function = actionListener(action);
      child.addEventListener(action.eventType, listener);
      wired_.push([child, action.eventType, listener]);
    }
    CONFIG::test {
      trace("wired " + wired_.length + " of " + made.length + " actions on frame " + frame);
    }
  }

  private function unwireActions():void {
    for (var i:int = 0; i < wired_.length; i++) {
      var entry:Array = wired_[i];
      DisplayObject(entry[0]).removeEventListener(entry[1], entry[2]);
    }
    wired_ = [];
  }

  private function actionListener(action:Action):Function {
    var movie:BVSWFFile = this;
    return function(event:Event):void {
      CONFIG::test {
        trace("event " + event.type + " on " + action.target);
      }
      if (movie.drag_ == kDragNone) action.execute(movie);
    };
  }

  public function actionsForFrame(frame:int):Array {
    var made:Array = [];
    for (var i:int = 0; i < actionElements_.length; i++) {
      var element:XML = actionElements_[i];
      if (number(element, "f", 0, -0x80000000, 0x7FFFFFFF) != frame || text(element, "f") == "") continue;
      var action:Action = makeAction(element);
      if (action != null) made.push(action);
    }
    return made;
  }

  public static function eventTypeFor(code:String):String {
    switch (code) {
      case "d": return MouseEvent.MOUSE_DOWN;
      case "o": return MouseEvent.MOUSE_OVER;
      case "x": return MouseEvent.MOUSE_OUT;
      case "b": return FocusEvent.FOCUS_OUT;
      case "f": return FocusEvent.FOCUS_IN;
    }
    return MouseEvent.CLICK;
  }

  public static function makeAction(element:XML):Action {
    var target:String = text(element, "t");
    var type:String = eventTypeFor(text(element, "e"));
    switch (String(element.localName()).toLowerCase()) {
      case "first": return new GoToFirstFrameAction(target, type);
      case "last": return new GoToLastFrameAction(target, type);
      case "next": return new GoToNextFrameAction(target, type);
      case "previous": return new GoToPreviousFrameAction(target, type);
      case "goto": return new GoToFrameAction(target, type, number(element, "i", 0, 0, 0x7FFFFFFF));
      case "url": return new GoToURLAction(target, type, text(element, "u"));
      case "show": return makeShowHide(element, target, type);
    }
    return null;
  }

  private static function makeShowHide(element:XML, target:String, type:String):ShowHideAction {
    var action:ShowHideAction = new ShowHideAction(target, type);
    var lists:XMLList = element.elements("Fields");
    for (var i:int = 0; i < lists.length(); i++) {
      var fields:XMLList = lists[i].elements("Field");
      for (var k:int = 0; k < fields.length(); k++) {
        var v:String = text(fields[k], "v");
        var visibility:int = v == "s" ? ShowHideAction.kShow : v == "t" ? ShowHideAction.kToggle : ShowHideAction.kHide;
        action.addField(text(fields[k], "n"), visibility);
      }
    }
    return action;
  }

  // --- navigation --------------------------------------------------------

  public function getFrameCount():int { return totalFrames; }
  public function getCurrentFrame():int { return currentFrame; }

  public function getLabelForFrame(frame:int):String {
    if (frame < 1 || frame > getFrameCount()) return "";
    return frame <= frameLabels_.length ? frameLabels_[frame - 1] : String(frame);
  }

  public function goToFirstFrame(animate:Boolean = true):void { turnToPage(1, animate); }
  public function goToLastFrame(animate:Boolean = true):void { turnToPage(getFrameCount(), animate); }
  public function goToFrame(frame:int, animate:Boolean = true):void { turnToPage(frame, animate); }

  public function goToPreviousFrame(animate:Boolean = true):void {
    if (currentFrame > 1) turnToPage(currentFrame - 1, animate);
  }

  public function goToNextFrame(animate:Boolean = true):void {
    if (currentFrame < getFrameCount()) turnToPage(currentFrame + 1, animate);
  }

  public function transitionForPage(page:int):PDFTransition {
    var i:int;
    for (i = 0; i < transitions_.length; i++) {
      if (PDFTransition(transitions_[i]).pageIndex == page) return transitions_[i];
    }
    for (i = 0; i < transitions_.length; i++) {
      if (PDFTransition(transitions_[i]).pageIndex == -1) return transitions_[i];
    }
    return null;
  }

  public function turnToPage(page:int, animate:Boolean = true):void {
    if (page == currentFrame) return;
    if (!animatePageTurns || !animate || !hasPageSize() || transitionForPage(page) is NoneTransition) {
      goThereAtOnce(page);
      return;
    }
    if (page < 1 || page > getFrameCount()) return;
    if (state_ != kStateNone) finishTurn();
    progress_ = 0;
    var forward:Boolean = page > currentFrame;
    var startX:Number = forward ? pageCenter + pageWidth : pageCenter - pageWidth;
    if (!setUpFlip(startX, pageHeight, page)) return;
    target_ = new com.brivane.vividoc.Vector(forward ? pageCenter - pageWidth : pageCenter + pageWidth, pageHeight);
    state_ = kStateAutoTurning;
  }

  private function goThereAtOnce(page:int):void {
    if (page == currentFrame || page < 1 || page > getFrameCount()) return;
    gotoAndStop(page);
    CONFIG::test {
      trace("frame " + page);
    }
    dispatchEvent(new Event(Event.CHANGE));
  }

  public function getNamedChild(name:String):DisplayObject {
    if (name == null || name == "") return null;
    var child:DisplayObject = getChildByName(name);
    if (child != null) return child;
    if (numChildren == 0) return null;
    var page:DisplayObjectContainer = getChildAt(0) as DisplayObjectContainer;
    return page == null ? null : page.getChildByName(name);
  }

  public function getThumbnailForFrame(frame:int, width:int = 32, height:int = 32):BitmapData {
    var page:DisplayObject = pageObject(frame);
    if (page == null || totalWidth <= 0 || totalHeight <= 0) return null;
    var scale:Number = 1;
    var w:int = Math.floor(totalWidth);
    var h:int = Math.floor(totalHeight);
    if (width > 0 && height > 0) {
      scale = Math.min(width / totalWidth, height / totalHeight);
      w = Math.floor(Math.min(width, totalWidth * scale));
      h = Math.floor(Math.min(height, totalHeight * scale));
    }
    if (w <= 0 || h <= 0) return null;
    var thumbnail:BitmapData = new BitmapData(w, h, true, 0);
    thumbnail.draw(page, new Matrix(scale, 0, 0, scale, 0, 0));
    return thumbnail;
  }

  // The page of a frame: the frame's own class made anew, or the movie itself
  // for the frame it shows.
  public function pageObject(frame:int):DisplayObject {
    if (frame < 1 || frame > getFrameCount()) return null;
    var made:DisplayObject = framePage(frame);
    if (made != null) return made;
    return frame == currentFrame ? this : null;
  }

  // --- events ------------------------------------------------------------

  private function onKeyUp(event:KeyboardEvent):void {
    CONFIG::test {
      // Movie tests hold the clock with T and then step it by 50 ms a press.
      if (event.keyCode == 84) {
        if (isNaN(testClock)) {
          testClock = 0;
        } else {
          testClock += 50;
          timerStep();
        }
        trace("clock " + testClock + ", state " + state_ + ", progress " + progress_);
        return;
      }
    }
    switch (event.keyCode) {
      case Keyboard.LEFT:
      case Keyboard.UP:
        goToPreviousFrame();
        break;
      case Keyboard.RIGHT:
      case Keyboard.DOWN:
        goToNextFrame();
        break;
    }
  }

  private function onTimer(event:TimerEvent):void {
    timerStep();
  }

  private function onRender(event:Event):void {
    drawSlopesAtRest();
  }

  private function onGrabHover(event:MouseEvent):void {
    pointerOver(mouseX, mouseY);
  }

  private function onGrabOut(event:MouseEvent):void {
    pointerLeft();
  }

  private function onGrabDown(event:MouseEvent):void {
    pointerPressed(mouseX, mouseY);
  }

  private function onStageMove(event:MouseEvent):void {
    pointerDragged(mouseX, mouseY);
  }

  private function onStageUp(event:MouseEvent):void {
    pointerReleased(mouseX, mouseY);
  }

  // --- page turns --------------------------------------------------------

  public function get turnState():int { return state_; }
  public function get dragState():int { return drag_; }
  public function get turnProgress():Number { return progress_; }
  public function get turnDuration():Number { return turnDuration_; }
  public function get turnDirection():int { return direction_; }
  public function get targetPage():int { return targetPage_; }
  public function get currentPoint():com.brivane.vividoc.Vector { return current_; }
  public function get hasCurrentPageBitmap():Boolean { return currentBitmap_ != null; }
  public function get hasTargetPageBitmap():Boolean { return targetBitmap_ != null; }
  public function get overlay():Shape { return overlay_; }

  // The player's clock; in the test build a test may hold it and step the turns.
  public static function now():Number {
    CONFIG::test {
      if (!isNaN(testClock)) return testClock;
    }
    return getTimer();
  }

  private function startTimer():void {
    CONFIG::test {
      if (!isNaN(testClock)) return;
    }
    timer_.start();
  }

  // A duration the turn can run for: what is no positive, finite number of
  // milliseconds finishes the turn at its first step.
  public static function usableDuration(duration:Number):Number {
    return duration > 0 && duration < Infinity ? duration : 0;
  }

  // Sets a turn up from the movie corner nearest (x, y), towards the given page or
  // else the one on that corner's side; answers whether there is a turn.
  public function setUpFlip(x:Number, y:Number, page:int = -1):Boolean {
    var corner:com.brivane.vividoc.Vector = new com.brivane.vividoc.Vector(x < totalWidth / 2 ? 0 : totalWidth,
                                                                           y < pageHeight / 2 ? 0 : pageHeight);
    if (page < 0) page = corner.x < pageCenter ? currentFrame - 1 : currentFrame + 1;
    if (page < 1 || page > getFrameCount() || page == currentFrame || !hasPageSize()) return false;
    corner_ = corner;
    current_ = new com.brivane.vividoc.Vector(corner.x, corner.y);
    var transition:PDFTransition = transitionForPage(page);
    turnDuration_ = usableDuration(transition != null ? transition.duration : defaultTurnDuration);
    transition_ = transition is CurlTransition ? null : transition;
    direction_ = page > currentFrame ? kForward : kBackward;
    targetPage_ = page;
    currentBitmap_ = pageBitmap(currentFrame);
    targetBitmap_ = pageBitmap(page);
    startTime_ = NaN;
    startTimer();
    return true;
  }

  // A movie under a pixel wide or high has nothing to turn, and its transitions
  // would divide by its size: its pages change at once.
  public function hasPageSize():Boolean {
    return totalWidth >= 1 && totalHeight >= 1;
  }

  // Page n drawn over the background colour at the movie's full size, or null
  // when there is no page object or no bitmap of that size.
  private function pageBitmap(frame:int):BitmapData {
    var page:DisplayObject = frame == currentFrame ? shownPage() : framePage(frame);
    if (page == null || !(totalWidth >= 1 && totalHeight >= 1)) return null;
    if (totalWidth > kLargestBitmapSide || totalHeight > kLargestBitmapSide) return null;
    try {
      var bitmap:BitmapData = new BitmapData(Math.floor(totalWidth), Math.floor(totalHeight), false, backgroundColor);
      bitmap.draw(page, new Matrix(1, 0, 0, 1, page.x, page.y));
      return bitmap;
    } catch (error:Error) {
      // Sizes the player cannot hold give no bitmap, like a missing page.
      CONFIG::test {
        trace("page bitmap not made: " + error.message);
      }
    }
    return null;
  }

  // The page shown: the movie's first child unless that is one of the turn's widgets.
  private function shownPage():DisplayObject {
    if (numChildren == 0) return null;
    var first:DisplayObject = getChildAt(0);
    return first == overlay_ || first == grab_ ? null : first;
  }

  // A page made anew from its frame class; frame classes the movie lacks or
  // cannot construct give none.
  private function framePage(frame:int):DisplayObject {
    if (frame < 1 || frame > frameClasses_.length) return null;
    try {
      var made:Class = getDefinitionByName(frameClasses_[frame - 1]) as Class;
      if (made != null) return new made() as DisplayObject;
    } catch (error:Error) {
      CONFIG::test {
        trace("no page class " + frameClasses_[frame - 1] + ": " + error.message);
      }
    }
    return null;
  }

  // Ends the turn: completed and automatic turns arrive at their page, the rest
  // stay where they were.
  public function finishTurn():void {
    timer_.stop();
    stopFollowingThePointer();
    var arrives:Boolean = state_ == kStateCompleting || state_ == kStateAutoCompleting || state_ == kStateAutoTurning;
    if (transition_ != null && !isNaN(startTime_)) transition_.endRender();
    state_ = kStateNone;
    drag_ = kDragNone;
    transition_ = null;
    currentBitmap_ = null;
    targetBitmap_ = null;
    startTime_ = NaN;
    overlay_.graphics.clear();
    if (stage != null) stage.invalidate();
    CONFIG::test {
      trace("turn finished" + (arrives ? " at " + targetPage_ : ""));
    }
    if (arrives) goThereAtOnce(targetPage_);
  }

  // One step of the 10 ms timer.
  public function timerStep():void {
    switch (state_) {
      case kStateNone:
        timer_.stop();
        return;
      case kStateAutoTurning:
        if (!stepAutomaticTurn()) return;
        break;
      default:
        if (!stepTowardsTarget()) return;
        break;
    }
    overlay_.graphics.clear();
    if (state_ == kStateAutoTurning && transition_ != null) {
      transition_.render(currentBitmap_, targetBitmap_, overlay_.graphics, progress_,
                         autoReverseTransitions && direction_ == kBackward);
    } else if (state_ != kStateTurning || !isImpossibleDrag(current_.x, current_.y, teased_)) {
      drawCurl();
    }
  }

  // Answers whether the turn goes on.
  private function stepAutomaticTurn():Boolean {
    var time:Number = now();
    if (isNaN(startTime_)) {
      startTime_ = time;
      if (transition_ != null) transition_.beginRender();
    }
    progress_ = turnDuration_ <= 0 ? 1 : Math.min(Math.max((time - startTime_) / turnDuration_, 0), 1);
    // A transition cannot draw pages that could not be had.
    if (progress_ >= 1 || (transition_ != null && (currentBitmap_ == null || targetBitmap_ == null))) {
      finishTurn();
      return false;
    }
    if (transition_ == null) {
      var swing:Number = pageWidth * Math.cos(Math.PI * progress_);
      var lift:Number = pageHeight / 5 * Math.sin(Math.PI * progress_);
      current_ = new com.brivane.vividoc.Vector(direction_ == kForward ? pageCenter + swing : pageCenter - swing,
                                                target_.y < pageHeight / 2 ? pageTop + lift : pageBottom - lift);
    }
    return true;
  }

  private function stepTowardsTarget():Boolean {
    var ending:Boolean = state_ == kStateCompleting || state_ == kStateReverting || state_ == kStateAutoReverting ||
                         state_ == kStateAutoCompleting;
    var fx:Number = ending ? 1.5 : 1;
    var d:com.brivane.vividoc.Vector = target_.minus(current_);
    if (Math.abs(d.x) > 1) {
      current_ = current_.plus(new com.brivane.vividoc.Vector(d.x * kAccelerationX * fx, d.y * kAccelerationY));
    } else if (Math.abs(d.y) > 0.1) {
      current_ = current_.plus(new com.brivane.vividoc.Vector(0, d.y * kEndingAccelerationY));
    } else {
      current_ = new com.brivane.vividoc.Vector(target_.x, target_.y);
      if (ending) {
        finishTurn();
        return false;
      }
    }
    return true;
  }

  // --- grabbing ----------------------------------------------------------

  public function installWidgets():void {
    addChild(overlay_);
    addChild(grab_);
    var g:Graphics = grab_.graphics;
    g.clear();
    if (grabLocation != kGrabCorner) return;
    var w:Number = grabSize_.x;
    var h:Number = grabSize_.y;
    g.beginFill(0, 0);
    g.drawRect(pageLeft, pageTop, w, h);
    g.drawRect(totalWidth - w, pageTop, w, h);
    g.drawRect(pageLeft, pageHeight - h, w, h);
    g.drawRect(totalWidth - w, pageHeight - h, w, h);
    g.endFill();
  }

  public function regionAt(x:Number, y:Number):int {
    var side:int = 0;
    if (x >= pageLeft && x - pageLeft < grabSize_.x) side = kEdgeLeft;
    else if (x <= pageRight && pageRight - x < grabSize_.x) side = kEdgeRight;
    else return 0;
    if (y >= pageTop && y - pageTop < grabSize_.y) return side | kEdgeTop | kCorner;
    if (y >= pageHeight - grabSize_.y - 1 && y < pageHeight) return side | kEdgeBottom | kCorner;
    return side;
  }

  // A turn to the left needs an earlier frame, one to the right a later one.
  private function turnPossibleAt(x:Number):Boolean {
    return x < pageCenter ? currentFrame > 1 : currentFrame < getFrameCount();
  }

  private function sideX(region:int):Number {
    return (region & kEdgeLeft) != 0 ? pageLeft : pageRight;
  }

  public function pointerOver(x:Number, y:Number):void {
    var region:int = grabLocation == kGrabCorner ? regionAt(x, y) : 0;
    if (state_ == kStateNone) {
      if ((region & kCorner) == 0 || !cornerTease || !turnPossibleAt(sideX(region))) return;
      if (!setUpFlip(x, y)) return;
      state_ = kStateTeasing;
      teased_ = region;
      target_ = new com.brivane.vividoc.Vector(x, y);
      timerStep();
    } else if (state_ == kStateTeasing) {
      if (region == teased_) {
        target_ = new com.brivane.vividoc.Vector(x, y);
        return;
      }
      pointerLeft();
    }
  }

  // Leaving the teased corner takes the corner back to one pixel inside the page.
  public function pointerLeft():void {
    if (state_ != kStateTeasing) return;
    target_ = new com.brivane.vividoc.Vector((teased_ & kEdgeLeft) != 0 ? pageLeft + 1 : pageRight - 1,
                                             (teased_ & kEdgeTop) != 0 ? pageTop + 1 : pageBottom - 1);
    state_ = kStateAutoReverting;
    timerStep();
  }

  public function pointerPressed(x:Number, y:Number):void {
    if (drag_ != kDragNone || !turnPossibleAt(x)) return;
    if (state_ != kStateTeasing) {
      var region:int = grabLocation == kGrabCorner ? regionAt(x, y) : 0;
      if ((region & kCorner) == 0) return;
      if (state_ != kStateNone) finishTurn();
      if (!setUpFlip(x, y)) return;
      teased_ = region;
    }
    pressPoint_ = new com.brivane.vividoc.Vector(x, y);
    drag_ = kDragClick;
    followThePointer();
    state_ = kStateTurning;
    target_ = new com.brivane.vividoc.Vector(x, y);
    timerStep();
  }

  public function pointerDragged(x:Number, y:Number):void {
    if (drag_ == kDragNone || state_ != kStateTurning) return;
    if (drag_ == kDragClick) {
      var dx:Number = Math.floor(x) - Math.floor(pressPoint_.x);
      var dy:Number = Math.floor(y) - Math.floor(pressPoint_.y);
      if (Math.sqrt(dx * dx + dy * dy) > kMouseDragDistance) drag_ = kDragDragging;
    }
    target_ = new com.brivane.vividoc.Vector(x, y);
    timerStep();
  }

  public function pointerReleased(x:Number, y:Number):void {
    if (drag_ == kDragNone || state_ != kStateTurning) {
      drag_ = kDragNone;
      stopFollowingThePointer();
      return;
    }
    stopFollowingThePointer();
    if (isImpossibleDrag(x, y, teased_)) {
      finishTurn();
      return;
    }
    var forward:Boolean = direction_ == kForward;
    var targetX:Number;
    if (drag_ == kDragClick) {
      state_ = kStateAutoTurning;
      targetX = forward ? pageLeft : pageRight;
    } else if (forward) {
      state_ = x < pageCenter + pageWidth / 2 ? kStateCompleting : kStateReverting;
      targetX = state_ == kStateCompleting ? pageLeft : pageRight;
    } else {
      state_ = x > pageWidth / 2 ? kStateCompleting : kStateReverting;
      targetX = state_ == kStateCompleting ? pageRight : pageLeft;
    }
    target_ = new com.brivane.vividoc.Vector(targetX, corner_.y);
    drag_ = kDragNone;
  }

  private function followThePointer():void {
    if (stage == null || listeningToStage_) return;
    stage.addEventListener(MouseEvent.MOUSE_MOVE, onStageMove);
    stage.addEventListener(MouseEvent.MOUSE_UP, onStageUp);
    listeningToStage_ = true;
  }

  private function stopFollowingThePointer():void {
    if (stage == null || !listeningToStage_) return;
    stage.removeEventListener(MouseEvent.MOUSE_MOVE, onStageMove);
    stage.removeEventListener(MouseEvent.MOUSE_UP, onStageUp);
    listeningToStage_ = false;
  }

  // A point beyond the grabbed corner on both axes, outside the page.
  public function isImpossibleDrag(x:Number, y:Number, corner:int):Boolean {
    var beyondX:Boolean = (corner & kEdgeLeft) != 0 ? x < pageLeft : (corner & kEdgeRight) != 0 && x > pageRight;
    var beyondY:Boolean = (corner & kEdgeTop) != 0 ? y < pageTop : (corner & kEdgeBottom) != 0 && y > pageBottom;
    return (corner & kCorner) != 0 && beyondX && beyondY;
  }

  // --- the curl ----------------------------------------------------------

  public function curlGeometry():Object {
    return foldGeometry(current_, corner_, direction_ == kForward, pageLeft, pageTop, pageRight, pageHeight,
                        pageCenter, pageWidth);
  }

  private static function point(x:Number, y:Number):com.brivane.vividoc.Vector {
    return new com.brivane.vividoc.Vector(x, y);
  }

  // The mirror image of q across the line through m square to the unit n.
  public static function mirrored(q:com.brivane.vividoc.Vector, m:com.brivane.vividoc.Vector,
                                  n:com.brivane.vividoc.Vector):com.brivane.vividoc.Vector {
    return q.minus(n.times(2 * q.minus(m).dot(n)));
  }

  // The angle of a vector, measured from straight up, as the player turns its fills.
  public static function angleOf(v:com.brivane.vividoc.Vector):Number {
    return Math.atan2(v.x, -v.y);
  }

  // Where the fold of the page meets the edge y = edgeY, or the outer edge when
  // that meeting lies no nearer the spine than the outer edge.
  private static function foldEnd(m:com.brivane.vividoc.Vector, n:com.brivane.vividoc.Vector, edgeY:Number,
                                  outerX:Number, center:Number):Array {
    var outer:com.brivane.vividoc.Vector = point(outerX, edgeY);
    if (n.x != 0) {
      var x:Number = m.x - (edgeY - m.y) * n.y / n.x;
      if (Math.abs(x - center) < Math.abs(outerX - center)) return [point(x, edgeY), mirrored(outer, m, n)];
    }
    var y:Number = n.y != 0 ? m.y - (outerX - m.x) * n.x / n.y : edgeY;
    var onEdge:com.brivane.vividoc.Vector = point(outerX, y);
    return [onEdge, onEdge];
  }

  // The fold of a page whose corner c is held at p: the fold's ends t and b on the
  // page, the flap's ends tFlap and bFlap, the anchor k of the flap's picture, the
  // polygons flat, shaded, revealed and flap (null when p sits on c) and the
  // shading factor s.
  public static function foldGeometry(p:com.brivane.vividoc.Vector, c:com.brivane.vividoc.Vector, forward:Boolean,
                                      left:Number, top:Number, right:Number, height:Number,
                                      center:Number, width:Number):Object {
    var g:Object = {};
    p = point(Math.min(Math.max(p.x, left), right), p.y);
    var spine:com.brivane.vividoc.Vector = p.y > c.y ? point(center, top) : point(center, height);
    var reach:Number = c.minus(spine).length;
    var fromSpine:com.brivane.vividoc.Vector = p.minus(spine);
    if (fromSpine.length > reach) p = spine.plus(fromSpine.normalized().times(reach));
    var outerX:Number = c.x > center ? right : left;
    var innerX:Number = c.x > center ? left : right;
    var m:com.brivane.vividoc.Vector = p.plus(c).times(0.5);
    var n:com.brivane.vividoc.Vector = p.minus(c).normalized();
    var topEnd:Array = foldEnd(m, n, top, outerX, center);
    var bottomEnd:Array = foldEnd(m, n, height, outerX, center);
    g.p = p;
    g.c = c;
    g.m = m;
    g.t = topEnd[0];
    g.tFlap = topEnd[1];
    g.b = bottomEnd[0];
    g.bFlap = bottomEnd[1];
    g.k = mirrored(point(outerX, top), m, n);
    var outerTop:com.brivane.vividoc.Vector = point(outerX, top);
    var outerBottom:com.brivane.vividoc.Vector = point(outerX, height);
    var d:com.brivane.vividoc.Vector = p.minus(c);
    if (d.dot(d) > 0.1) {
      g.flat = foldSide(point(center, top), point(center, height), g.t, g.b, outerTop, outerBottom, top, height);
      g.shaded = foldSide(point(innerX, top), point(innerX, height), g.t, g.b, outerTop, outerBottom, top, height);
      var revealed:Array = [g.t];
      if (g.t.y <= top) revealed.push(outerTop);
      if (g.b.y >= height) revealed.push(outerBottom);
      revealed.push(g.b);
      g.revealed = revealed;
      g.flap = [g.tFlap, g.t, g.b, g.bFlap];
    } else {
      g.flat = [point(center, top), outerTop, outerBottom, point(center, height)];
      g.shaded = null;
      g.revealed = null;
      g.flap = null;
    }
    if (!forward) {
      var edge:com.brivane.vividoc.Vector = g.tFlap.minus(g.bFlap);
      g.k = g.k.plus(point(edge.y, -edge.x).normalized().times(2 * width));
    }
    var share:Number = width > 0 ? (p.x - left) / (2 * width) : 0;
    g.s = forward ? 1 - share : share;
    return g;
  }

  private static function foldSide(sideTop:com.brivane.vividoc.Vector, sideBottom:com.brivane.vividoc.Vector,
                                   t:com.brivane.vividoc.Vector, b:com.brivane.vividoc.Vector,
                                   outerTop:com.brivane.vividoc.Vector, outerBottom:com.brivane.vividoc.Vector,
                                   top:Number, height:Number):Array {
    var side:Array = [sideTop];
    if (t.y > top) side.push(outerTop);
    side.push(t, b);
    if (b.y < height) side.push(outerBottom);
    side.push(sideBottom);
    return side;
  }

  private static function fillPolygon(g:Graphics, polygon:Array):void {
    if (polygon == null || polygon.length < 3) return;
    g.moveTo(polygon[0].x, polygon[0].y);
    for (var i:int = 1; i < polygon.length; i++) g.lineTo(polygon[i].x, polygon[i].y);
    g.lineTo(polygon[0].x, polygon[0].y);
    g.endFill();
  }

  private function beginPageFill(g:Graphics, bitmap:BitmapData, matrix:Matrix, smooth:Boolean):void {
    if (bitmap == null) g.beginFill(backgroundColor);
    else g.beginBitmapFill(bitmap, matrix, smooth, smooth);
  }

  // A gradient box of the given length and 50 pixels across, turned by angle
  // and centred on the point.
  private static function gradientBox(length:Number, angle:Number, centre:com.brivane.vividoc.Vector):Matrix {
    var box:Matrix = new Matrix();
    box.createGradientBox(length, 50, angle, centre.x - length / 2, centre.y - 25);
    return box;
  }

  private static function beginGradient(g:Graphics, colours:Array, alpha:Number, ratio:Number, box:Matrix):void {
    g.beginGradientFill(GradientType.LINEAR, colours, [Math.max(Math.min(alpha, 1), 0), 0], [0, ratio], box);
  }

  private function beginRightSlope(g:Graphics, r:Number, box:Matrix):void {
    beginGradient(g, [0x000000, 0xFFFFFF], 0.27 * pageSlope * r, 86, box);
  }

  private function beginLeftSlope(g:Graphics, r:Number, box:Matrix):void {
    beginGradient(g, [0xFFFFFF, 0x000000], 0.19 * pageSlope * r, 65.8, box);
  }

  public function drawCurl():void {
    var g:Graphics = overlay_.graphics;
    var fold:Object = curlGeometry();
    var forward:Boolean = direction_ == kForward;
    beginPageFill(g, currentBitmap_, new Matrix(1, 0, 0, 1, pageLeft, pageTop), false);
    fillPolygon(g, fold.flat);
    if ((slopeAtTease && state_ == kStateTeasing) ||
        (slopeAtTurn && state_ != kStateNone && state_ != kStateTeasing && state_ != kStateAutoReverting)) {
      var r:Number = pageWidth > 0 ? Math.min(2 * Math.abs(fold.p.x - fold.c.x) / pageWidth, 1) : 1;
      var box:Matrix = new Matrix();
      if (forward) {
        box.createGradientBox(pageWidth, pageHeight, 0, pageCenter, pageTop);
        beginRightSlope(g, r, box);
      } else {
        box.createGradientBox(pageWidth, pageHeight, Math.PI, pageLeft, pageTop);
        beginLeftSlope(g, r, box);
      }
      fillPolygon(g, fold.flat);
    }
    if (fold.flap == null) return;
    var m:com.brivane.vividoc.Vector = fold.m;
    var foldLine:com.brivane.vividoc.Vector = point(-(fold.p.y - fold.c.y), fold.p.x - fold.c.x);
    var toP:Number = fold.p.minus(m).length;
    var toC:Number = fold.c.minus(m).length;
    var towardsP:com.brivane.vividoc.Vector = m.plus(fold.p).times(0.5);
    if (1.2 * toP > 12) {
      beginGradient(g, [0, 0], 0.9 * shadowStrength, 131.61, gradientBox(1.2 * toP, angleOf(foldLine) + Math.PI, towardsP));
      fillPolygon(g, fold.shaded);
    }
    if (toC > 1) {
      beginGradient(g, [0, 0], 1.8 * (1 - fold.s) * shadowStrength, 200,
                    gradientBox(toC, angleOf(foldLine), m.plus(fold.c).times(0.5)));
      fillPolygon(g, fold.revealed);
    }
    var flapPicture:Matrix = new Matrix();
    flapPicture.rotate(angleOf(fold.tFlap.minus(fold.bFlap)));
    flapPicture.translate(fold.k.x, fold.k.y);
    beginPageFill(g, targetBitmap_, flapPicture, true);
    fillPolygon(g, fold.flap);
    beginPageFill(g, targetBitmap_, new Matrix(1, 0, 0, 1, pageLeft, pageTop), true);
    fillPolygon(g, fold.revealed);
    if (toP > 10) {
      var c:Number = curveShadow + (pageSlope - curveShadow) * fold.s;
      var underside:Matrix = gradientBox(toP, angleOf(foldLine) + Math.PI, towardsP);
      if (forward) beginGradient(g, [0xFFFFFF, 0x000000], 0.19 * c, 65.8, underside);
      else beginGradient(g, [0x000000, 0xFFFFFF], 0.27 * c, 86, underside);
      fillPolygon(g, fold.flap);
    }
  }

  // The slopes of the pages at rest, on the render event and when a frame is entered.
  public function drawSlopesAtRest():void {
    var g:Graphics = overlay_.graphics;
    if (state_ == kStateNone) g.clear();
    if (transition_ != null && state_ == kStateAutoTurning) return;
    var on:Boolean = (pageSlopeAtRest && state_ == kStateNone) || (slopeAtTease && state_ == kStateTeasing) ||
                     (slopeAtTurn && state_ != kStateNone && state_ != kStateTeasing);
    if (!on || !(pageWidth > 0 && pageHeight > 0)) return;
    var right:Matrix = new Matrix();
    right.createGradientBox(pageWidth / 2, pageHeight, 0, pageCenter, pageTop);
    beginRightSlope(g, 1, right);
    g.drawRect(pageCenter, pageTop, pageRight - pageCenter, pageHeight);
    g.endFill();
    var left:Matrix = new Matrix();
    left.createGradientBox(pageWidth, pageHeight, Math.PI, pageLeft, pageTop);
    beginLeftSlope(g, 1, left);
    g.drawRect(pageLeft, pageTop, pageCenter - pageLeft, pageHeight);
    g.endFill();
  }
}
}
