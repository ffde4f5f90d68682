package sparvel.net { public native function navigateToURL(request:URLRequest, window:String = null):void; }
