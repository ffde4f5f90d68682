package com.brivane.vividoc {
public class GoToFrameAction extends BaseAction implements Action {
  private var frame_:int;

  public function GoToFrameAction(target:String = "", eventType:String = "click", frame:int = 1) {
    super(target, eventType);
    frame_ = frame;
  }

  public function get frame():int { return frame_; }

  public function execute(movie:BVMovieClip):void {
    movie.goToFrame(frame_);
  }
}
}
