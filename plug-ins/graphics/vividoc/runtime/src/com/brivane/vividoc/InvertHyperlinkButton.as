package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.geom.ColorTransform;

// Pressed, the button shows the negative of the page under it.
public class InvertHyperlinkButton extends HyperlinkButton {
  public function InvertHyperlinkButton() {
    super();
  }

  override protected function pressedLook(snapshot:BitmapData):BitmapData {
    snapshot.colorTransform(snapshot.rect, new ColorTransform(-1, -1, -1, 1, 255, 255, 255, 0));
    return snapshot;
  }
}
}
