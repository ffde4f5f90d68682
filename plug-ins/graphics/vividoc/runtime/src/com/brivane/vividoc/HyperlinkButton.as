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
    var bounds:Rectangle = stageBounds();
    var snapshotWidth:int = Math.floor(bounds.width);
    var snapshotHeight:int = Math.floor(bounds.height);
    if (snapshotWidth <= 0 || snapshotHeight <= 0) return;
    var snapshot:BitmapData = new BitmapData(snapshotWidth, snapshotHeight, false, 0xFFFFFFFF);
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
    CONFIG::test {
      trace("pressed look of " + name + ": " + snapshotWidth + "x" + snapshotHeight);
    }
  }

  // What the button covers on the stage. A hyperlink's button may show nothing
  // until pressed; then its hit area is what it covers.
  private function stageBounds():Rectangle {
    var bounds:Rectangle = getBounds(stage);
    if ((bounds.width > 0 && bounds.height > 0) || hitTestState == null) return bounds;
    var area:Rectangle = hitTestState.getBounds(hitTestState);
    var m:Matrix = transform.concatenatedMatrix;
    var xs:Array = [], ys:Array = [];
    var corners:Array = [[area.x, area.y], [area.x + area.width, area.y], [area.x, area.y + area.height],
                         [area.x + area.width, area.y + area.height]];
    for (var i:int = 0; i < corners.length; i++) {
      xs.push(m.a * corners[i][0] + m.c * corners[i][1] + m.tx);
      ys.push(m.b * corners[i][0] + m.d * corners[i][1] + m.ty);
    }
    var left:Number = Math.min(xs[0], xs[1], xs[2], xs[3]);
    var top:Number = Math.min(ys[0], ys[1], ys[2], ys[3]);
    return new Rectangle(left, top, Math.max(xs[0], xs[1], xs[2], xs[3]) - left,
                         Math.max(ys[0], ys[1], ys[2], ys[3]) - top);
  }

  protected function pressedLook(snapshot:BitmapData):BitmapData {
    return snapshot;
  }
}
}
