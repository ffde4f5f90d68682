package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;

// Strips come from both sides, so a count of 4 makes 8 strips: B slides in
// along the strips and pushes A out, the even strips one way, the odd ones the other.
public class CombTransition extends PDFTransition {
  public var horizontal:Boolean = false;
  public var count:int = 4;

  public function CombTransition() {
    super();
  }

  public function get stripCount():int { return count * 2; }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    if (count <= 0) {
      whole(graphics, b);
      return;
    }
    var across:int = horizontal ? height : width;
    var strips:int = stripsAcross(Number(count) * 2, across);
    var thickness:int = int(across / strips);
    // Horizontal strips move along x by w, vertical ones along y by h.
    var along:int = horizontal ? width : height;
    var moved:int = int(along * p);
    for (var i:int = 0; i < strips; i++) strip(a, b, graphics, i * thickness, thickness, along, moved, i % 2 == 0);
    // What lies beyond the last strip moves as an even strip does.
    var beyond:int = across - strips * thickness;
    if (beyond > 0) strip(a, b, graphics, strips * thickness, beyond, along, moved, true);
  }

  // One strip from start for size pixels across: B enters by moved pixels from
  // the start of the strip's length (even) or from its end (odd).
  private function strip(a:BitmapData, b:BitmapData, graphics:Graphics, start:int, size:int, along:int, moved:int,
                         even:Boolean):void {
    var enter:int = even ? 0 : along - moved;
    var rest:int = even ? moved : 0;
    var bShift:int = even ? moved - along : along - moved;
    var aShift:int = even ? moved : -moved;
    if (horizontal) {
      part(graphics, b, enter, start, moved, size, bShift, 0);
      part(graphics, a, rest, start, along - moved, size, aShift, 0);
    } else {
      part(graphics, b, start, enter, size, moved, 0, bShift);
      part(graphics, a, start, rest, size, along - moved, 0, aShift);
    }
  }
}
}
