package com.brivane.vividoc {
import sparvel.geom.Rectangle;

// A transition that moves one way: directions are angles in degrees, counted
// from left to right towards bottom to top.
public class DirectionedPDFTransition extends PDFTransition {
  public static const kLeftToRight:int = 0;
  public static const kBottomLeftToTopRight:int = 45;
  public static const kBottomToTop:int = 90;
  public static const kBottomRightToTopLeft:int = 135;
  public static const kRightToLeft:int = 180;
  public static const kTopRightToBottomLeft:int = 225;
  public static const kTopToBottom:int = 270;
  public static const kTopLeftToBottomRight:int = 315;

  public var direction:int = kLeftToRight;

  public function DirectionedPDFTransition() {
    super();
  }

  // The direction codes of the embedded document; any other code runs left to right.
  public static function directionFromCode(code:String):int {
    switch (code) {
      case "l": return kRightToLeft;
      case "d": return kTopToBottom;
      case "u": return kBottomToTop;
      case "rd": return kTopLeftToBottomRight;
      case "ld": return kTopRightToBottomLeft;
      case "ru": return kBottomLeftToTopRight;
      case "lu": return kBottomRightToTopLeft;
    }
    return kLeftToRight;
  }

  public static function isDirection(value:int):Boolean {
    return value >= 0 && value < 360 && value % 45 == 0;
  }

  // The direction a turn draws: reversed, the opposite one (right to left for a
  // value that is no direction); a value that is no direction runs left to right.
  public static function drawnDirection(value:int, reverse:Boolean):int {
    if (reverse) return isDirection(value) ? (value + 180) % 360 : kRightToLeft;
    return isDirection(value) ? value : kLeftToRight;
  }

  // Which way a direction moves along x (1 right, -1 left, 0 not) and along y
  // (1 down, -1 up, 0 not).
  public static function stepX(angle:int):int {
    return Math.round(Math.cos(angle * Math.PI / 180));
  }

  public static function stepY(angle:int):int {
    return -Math.round(Math.sin(angle * Math.PI / 180));
  }

  // The part of a width by height union the entering page covers once it has
  // come in by w columns and h rows from where the direction starts.
  protected static function enteredPart(angle:int, width:int, height:int, w:int, h:int):Rectangle {
    var dx:int = stepX(angle), dy:int = stepY(angle);
    return new Rectangle(dx < 0 ? width - w : 0, dy < 0 ? height - h : 0, dx == 0 ? width : w, dy == 0 ? height : h);
  }
}
}
