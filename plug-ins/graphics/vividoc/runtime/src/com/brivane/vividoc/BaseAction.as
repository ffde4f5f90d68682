package com.brivane.vividoc {
import sparvel.events.MouseEvent;

public class BaseAction {
  private var target_:String;
  private var eventType_:String;

  public function BaseAction(target:String = "", eventType:String = "click") {
    target_ = target;
    eventType_ = eventType;
  }

  public function get target():String { return target_; }
  public function get eventType():String { return eventType_; }
}
}
