package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;

// Zoom in: B grows over A from nothing; zoom out: A shrinks to nothing over B.
public class ZoomTransition extends DirectionedPDFTransition {
  public var inward:Boolean = false;

  public function ZoomTransition() {
    super();
  }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    var zoomingIn:Boolean = inward != reverse;
    var scale:Number = zoomingIn ? p : 1 - p;
    var w:int = int(width * scale), h:int = int(height * scale);
    var x:int = 0, y:int = 0;
    // The anchor follows the flag as the document set it, not as a reversed
    // turn draws it: set, where the direction starts; clear, where it ends.
    if (isDirection(direction)) {
      var angle:int = drawnDirection(direction, reverse);
      var towards:int = inward ? -1 : 1;
      x = anchored(towards * stepX(angle), width, w);
      y = anchored(towards * stepY(angle), height, h);
    }
    whole(graphics, zoomingIn ? a : b);
    scaledPart(graphics, zoomingIn ? b : a, x, y, w, h, scale, scale);
  }

  // Where a length starts along size at the far end (side 1), the near end
  // (side -1) or centred (0).
  private static function anchored(side:int, size:int, length:int):int {
    return side > 0 ? size - length : side < 0 ? 0 : centred(size, length);
  }
}
}
