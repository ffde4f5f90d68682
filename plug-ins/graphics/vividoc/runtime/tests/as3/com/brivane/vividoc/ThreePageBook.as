package com.brivane.vividoc {
// The runtime as the in-player runner can turn it: a movie made in code has no
// timeline to go along, so this one keeps its own frame of three and counts the
// page changes it announces.
public class ThreePageBook extends BVSWFFile {
  public var changes:int = 0;
  private var frame_:int = 1;

  public function ThreePageBook() {
    super();
    // The page shown, as a timeline would place it.
    addChild(new ColourPageOne());
    addEventListener("change", function(event:Object):void { changes++; });
  }

  override public function getFrameCount():int { return 3; }
  override public function get currentFrame():int { return frame_; }
  override public function gotoAndStop(frame:Object, scene:String = null):void { frame_ = int(frame); }
}
}
