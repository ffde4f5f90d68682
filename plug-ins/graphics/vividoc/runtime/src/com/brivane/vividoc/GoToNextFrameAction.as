package com.brivane.vividoc {
public class GoToNextFrameAction extends BaseAction implements Action {
  public function GoToNextFrameAction(target:String = "", eventType:String = "click") {
    super(target, eventType);
  }

  public function execute(movie:BVMovieClip):void {
    movie.goToNextFrame();
  }
}
}
