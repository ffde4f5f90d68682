package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.geom.Point;
import sparvel.geom.Rectangle;

// Pressed, the page under the button sinks in: moved 2 pixels right and down
// on black, dark at the top and left edges, light at the right and bottom.
public class InsetHyperlinkButton extends HyperlinkButton {
  private static const kShift:int = 2;
  private static const kDark:uint = 0xFF000000;
  private static const kLight:uint = 0xFFFFFFFF;

  public function InsetHyperlinkButton() {
    super();
  }

  override protected function pressedLook(snapshot:BitmapData):BitmapData {
    var w:int = snapshot.width;
    var h:int = snapshot.height;
    var inset:BitmapData = new BitmapData(w, h, false, kDark);
    inset.copyPixels(snapshot, new Rectangle(0, 0, w - kShift, h - kShift), new Point(kShift, kShift));
    inset.fillRect(new Rectangle(0, 0, w, 1), kDark);
    inset.fillRect(new Rectangle(0, 0, 1, h), kDark);
    inset.fillRect(new Rectangle(w - 1, 0, 1, h), kLight);
    inset.fillRect(new Rectangle(0, h - 1, w, 1), kLight);
    return inset;
  }
}
}
