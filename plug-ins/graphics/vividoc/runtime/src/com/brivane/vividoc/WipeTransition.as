package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;
import sparvel.geom.Rectangle;

// B is revealed in place from the side or corner the direction starts at.
public class WipeTransition extends DirectionedPDFTransition {
  public function WipeTransition() {
    super();
  }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    var angle:int = drawnDirection(direction, reverse);
    var revealed:Rectangle = enteredPart(angle, width, height, int(width * p), int(height * p));
    whole(graphics, a);
    part(graphics, b, revealed.x, revealed.y, revealed.width, revealed.height);
  }
}
}
