package com.brivane.vividoc {
public class GoToLastFrameAction extends BaseAction implements Action {
  public function GoToLastFrameAction(target:String = "", eventType:String = "click") {
    super(target, eventType);
  }

  public function execute(movie:BVMovieClip):void {
    movie.goToLastFrame();
  }
}
}
