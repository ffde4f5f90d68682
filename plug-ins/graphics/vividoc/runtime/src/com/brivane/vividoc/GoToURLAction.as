package com.brivane.vividoc {
import sparvel.net.URLRequest;
import sparvel.net.navigateToURL;

public class GoToURLAction extends BaseAction implements Action {
  // A document may carry any URL; only these kinds are handed to the viewer's
  // browser, so a link can never run script in the page that shows the movie.
  private static const kOpenableSchemes:Array = ["http:", "https:", "mailto:"];

  private var url_:String;

  public function GoToURLAction(target:String = "", eventType:String = "click", url:String = "") {
    super(target, eventType);
    url_ = url == null ? "" : url;
  }

  public function get url():String { return url_; }

  public static function isOpenable(url:String):Boolean {
    if (url == null) return false;
    var lower:String = url.toLowerCase();
    for (var i:int = 0; i < kOpenableSchemes.length; i++) {
      var scheme:String = kOpenableSchemes[i];
      if (lower.length > scheme.length && lower.substr(0, scheme.length) == scheme) return true;
    }
    return false;
  }

  public function execute(movie:BVMovieClip):void {
    if (!isOpenable(url_)) return;
    try {
      navigateToURL(new URLRequest(url_), "_blank");
    } catch (error:Error) {
      // The viewer may refuse to open windows; the page stays as it is.
    }
  }
}
}
