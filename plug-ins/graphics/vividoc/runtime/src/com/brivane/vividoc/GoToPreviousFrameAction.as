package com.brivane.vividoc {
public class GoToPreviousFrameAction extends BaseAction implements Action {
  public function GoToPreviousFrameAction(target:String = "", eventType:String = "click") {
    super(target, eventType);
  }

  public function execute(movie:BVMovieClip):void {
    movie.goToPreviousFrame();
  }
}
}
