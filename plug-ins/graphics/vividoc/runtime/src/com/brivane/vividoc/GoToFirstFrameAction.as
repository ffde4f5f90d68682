package com.brivane.vividoc {
public class GoToFirstFrameAction extends BaseAction implements Action {
  public function GoToFirstFrameAction(target:String = "", eventType:String = "click") {
    super(target, eventType);
  }

  public function execute(movie:BVMovieClip):void {
    movie.goToFirstFrame();
  }
}
}
