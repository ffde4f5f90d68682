package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;
import sparvel.geom.Rectangle;

// B slides in from where the direction starts and pushes A out by as much.
public class PushTransition extends DirectionedPDFTransition {
  public function PushTransition() {
    super();
  }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    var angle:int = drawnDirection(direction, reverse);
    var dx:int = stepX(angle), dy:int = stepY(angle);
    var w:int = int(width * p), h:int = int(height * p);
    var movedX:int = dx * w, movedY:int = dy * h;
    // Diagonally, the two corners neither page reaches stay white.
    if (dx != 0 && dy != 0) fill(graphics, 0xFFFFFF, 0, 0, width, height);
    part(graphics, a, movedX, movedY, width, height, movedX, movedY);
    var entered:Rectangle = enteredPart(angle, width, height, w, h);
    part(graphics, b, entered.x, entered.y, entered.width, entered.height, movedX - dx * width, movedY - dy * height);
  }
}
}
