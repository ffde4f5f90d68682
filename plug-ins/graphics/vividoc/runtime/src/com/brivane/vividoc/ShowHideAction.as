package com.brivane.vividoc {
import sparvel.display.DisplayObject;

public class ShowHideAction extends BaseAction implements Action {
  public static const kShow:int = 0;
  public static const kHide:int = 1;
  public static const kToggle:int = 2;

  private var names_:Array = [];
  private var visibilities_:Array = [];

  public function ShowHideAction(target:String = "", eventType:String = "click") {
    super(target, eventType);
  }

  public function addField(name:String, visibility:int):void {
    names_.push(name);
    visibilities_.push(visibility);
  }

  public function get fieldCount():int { return names_.length; }

  public function execute(movie:BVMovieClip):void {
    var owner:BVMovieClipInternal = movie as BVMovieClipInternal;
    if (owner == null) return;
    for (var i:int = 0; i < names_.length; i++) {
      var child:DisplayObject = owner.getNamedChild(names_[i]);
      if (child == null) continue;
      var visibility:int = visibilities_[i];
      if (visibility == kShow) child.visible = true;
      else if (visibility == kToggle) child.visible = !child.visible;
      else child.visible = false;
      CONFIG::test {
        trace("visible " + names_[i] + " " + child.visible);
      }
    }
  }
}
}
