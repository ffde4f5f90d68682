package com.brivane.vividoc {
import sparvel.display.Bitmap;
import sparvel.display.BitmapData;
import sparvel.display.SimpleButton;
import sparvel.events.MouseEvent;
import sparvel.geom.Matrix;
import sparvel.geom.Rectangle;

// A hyperlink's button: its pressed state is made from what the stage shows
// under it at the first press, so the look follows the page it sits on.
public class HyperlinkButton extends SimpleButton {
  public function HyperlinkButton() {
    super();
    addEventListener(MouseEvent.MOUSE_DOWN, takeSnapshot);
  }

  private function takeSnapshot(event:MouseEvent):void {
    removeEventListener(MouseEvent.MOUSE_DOWN, takeSnapshot);
    if (stage == null) return;
    var bounds:Rectangle = getBounds(stage);
    var width:int = Math.floor(bounds.width);
    var height:int = Math.floor(bounds.height);
    if (width <= 0 || height <= 0) return;
    var snapshot:BitmapData = new BitmapData(width, height, false, 0xFFFFFFFF);
    var toSnapshot:Matrix = new Matrix(1, 0, 0, 1, -bounds.x, -bounds.y);
    var saved:Boolean = visible;
    // The button's own states must not darken what it is to show under itself.
    visible = false;
    snapshot.draw(stage, toSnapshot);
    visible = saved;
    var pressed:Bitmap = new Bitmap(pressedLook(snapshot));
    // Placed back through the inverse of the accumulated transform, so the
    // bitmap lies over the stage pixels it was taken from.
    var placement:Matrix = transform.concatenatedMatrix;
    placement.invert();
    var offset:Matrix = new Matrix(1, 0, 0, 1, bounds.x, bounds.y);
    offset.concat(placement);
    pressed.transform.matrix = offset;
    downState = pressed;
  }

  protected function pressedLook(snapshot:BitmapData):BitmapData {
    return snapshot;
  }
}
}
