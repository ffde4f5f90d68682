package com.brivane.vividoc {
public class DirectionedPDFTransition extends PDFTransition {
  public static const kLeftToRight:int = 0;
  public static const kRightToLeft:int = 1;
  public static const kTopToBottom:int = 2;
  public static const kBottomToTop:int = 3;
  public static const kTopLeftToBottomRight:int = 4;
  public static const kTopRightToBottomLeft:int = 5;
  public static const kBottomLeftToTopRight:int = 6;
  public static const kBottomRightToTopLeft:int = 7;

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
}
}
