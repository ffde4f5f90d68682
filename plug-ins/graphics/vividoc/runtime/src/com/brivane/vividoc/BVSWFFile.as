package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.DisplayObject;
import sparvel.display.DisplayObjectContainer;
import sparvel.display.MovieClip;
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

// The document class of an interactive movie: it reads the embedded document,
// makes every frame a page, wires the buttons' actions and turns the pages.
// Dynamic: the timeline declares its named buttons and hyperlinks on it.
public dynamic class BVSWFFile extends MovieClip implements BVMovieClip, BVMovieClipInternal {
  public static const kGrabNone:int = 0;
  public static const kGrabCorner:int = 1;

  // The document is input: numbers beyond these are not sizes or times a movie can use.
  private static const kLargestSize:Number = 100000;
  private static const kLongestDuration:Number = 600000;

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
  private var dragging_:Boolean = false;
  private var timer_:Timer;

  public function BVSWFFile() {
    super();
    if (stage != null) stage.scaleMode = StageScaleMode.NO_SCALE;
    readConfiguration();
    timer_ = new Timer(10);
    timer_.addEventListener(TimerEvent.TIMER, onTimer);
    addEventListener(Event.RENDER, onRender);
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
        blinds.count = number(element, "c", 10, 1, 1000);
        made = blinds;
        break;
      case "comb":
        var comb:CombTransition = new CombTransition();
        comb.horizontal = text(element, "o") == "h";
        comb.count = number(element, "c", 4, 1, 1000);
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
  }

  // --- frames and their actions -----------------------------------------

  private function frameScript(frame:int):Function {
    return function():void { setUpFrame(frame); };
  }

  private function setUpFrame(frame:int):void {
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
      if (!movie.dragging_) action.execute(movie);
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
    // The animated turn arrives at the same page; until the curl is drawn it
    // takes the immediate path too.
    goThereAtOnce(page);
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
    if (frame <= frameClasses_.length) {
      try {
        var made:Class = getDefinitionByName(frameClasses_[frame - 1]) as Class;
        if (made != null) return new made() as DisplayObject;
      } catch (error:Error) {
        // Frame classes the movie lacks fall back to what is shown.
        CONFIG::test {
          trace("no page class " + frameClasses_[frame - 1] + ": " + error.message);
        }
      }
    }
    return frame == currentFrame ? this : null;
  }

  // --- events ------------------------------------------------------------

  private function onKeyUp(event:KeyboardEvent):void {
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

  private function onTimer(event:TimerEvent):void {}

  private function onRender(event:Event):void {}
}
}
